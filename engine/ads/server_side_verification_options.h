#pragma once
// Data a rewarded ad would pass to the game's server when it grants the reward. Kept, never sent.
#include <string>

namespace eng::ads {

struct ServerSideVerificationOptions {
    std::string userId;
    std::string customData;
};

}  // namespace eng::ads
