#pragma once
// Private to game/.
// One character of the shop's catalogue; its name is also the store key of its lock state.
#include <string>

namespace game {

struct ShopElement {
    std::string name;
    int index = 0;  // the character's number (the shop does not read it)
    int price = 0;  // coins; 0 = free, its lock state never read from the store
    bool isLocked = false;
};

}  // namespace game
