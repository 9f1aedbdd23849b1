#pragma once
// Private to game/.
// One rewarded ad for one fixed purpose: loaded before the first frame, shown from its button,
// one fixed grant when the reward comes, a fresh ad as soon as it closes, every ad event logged.
// The single-reward controllers differ only in their unit and their Grant.
#include <memory>
#include <string>

#include "engine/ads/rewarded_ad.h"
#include "engine/core/component.h"

namespace game {

class SingleRewardAdController : public eng::Behaviour {
public:
    const std::string _adUnitId;
    std::shared_ptr<eng::ads::RewardedAd> _rewardedAd;

    void Start() override;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();
    void RegisterEventHandlers(eng::ads::RewardedAd& ad);

protected:
    explicit SingleRewardAdController(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}
    // The controller's reward, on the main thread.
    virtual void Grant() = 0;
    // An ad has been asked to show, in the frame of the press.
    virtual void Showing() {}
    // That ad failed to open, or closed without paying: nothing was granted.
    virtual void NotGranted() {}

private:
    void Loaded(std::shared_ptr<eng::ads::RewardedAd> ad, const eng::ads::LoadAdError* error);
    void Rewarded(const eng::ads::Reward& reward);
    void Ended();
    bool showing_ = false;  // an ad asked to show has neither failed nor closed yet
    bool granted_ = false;  // and it has paid
};

}  // namespace game
