#pragma once
// One rare-item spot: shows one of its items in one case out of six, chosen once.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace game {

class RareItemHolder : public eng::Behaviour {
public:
    static constexpr int kOneIn = 6;

    std::vector<eng::GameObject*> rareItems;

    void Start() override;
};

}  // namespace game
