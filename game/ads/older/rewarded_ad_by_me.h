#pragma once
// Private to game/.
// The older rewarded-ad controller: initialises the service itself, adds a keyword to its request,
// logs the reward and grants nothing; it subscribes to no ad event and never reloads.
#include <memory>
#include <string>

#include "engine/ads/rewarded_ad.h"
#include "engine/core/component.h"

namespace game {

// "RewardedAdByMe" is the name the scenes and the dump use: keep it as it is.
class RewardedAdByMe : public eng::Behaviour {
public:
    // The custom data its ads carry for server-side verification.
    static constexpr const char* kVerificationData = "coins";

    RewardedAdByMe();

    std::string _adUnitId;
    std::shared_ptr<eng::ads::RewardedAd> rewardedAd;

    void Start() override;
    void LoadRewardedAd();
    void ShowRewardedAd();
};

}  // namespace game
