#pragma once
// The reward a rewarded ad grants when its countdown ends.
#include <string>

namespace eng::ads {

struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace eng::ads
