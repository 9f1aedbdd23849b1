#pragma once
// Private to game/.
// What the menu's and the run's reward ad managers share: one rewarded ad kept loaded per purpose,
// the show by RewardType, the reward handed to its grant, and the reload of the watched purpose
// after the ad closes. The two managers differ only in their purposes (PurposeOf).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/rewarded_ad.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/ui/widgets.h"
#include "game/ads/reward_type.h"

namespace game {

class RewardAdManagerBase : public eng::Behaviour {
public:
    using OnAdLoaded = std::function<void(std::shared_ptr<eng::ads::RewardedAd>)>;

    // The type of the most recent show request, rejected ones included: it picks the slot that
    // reloads after an ad closes.
    RewardType _currentRewardType = RewardType::Coin;
    // Raised on the main thread whenever an ad of this manager closes. OnAdClosed is added
    // before the first frame; a scene may bind more.
    std::vector<eng::Binding> OnAdClosedEvent;

    void ShowRewardedAd(RewardType rewardType);
    // Requests one ad; onAdLoaded gets it on the main thread when the load succeeds.
    void LoadRewardedAd(const std::string& adUnitId, OnAdLoaded onAdLoaded);
    void OnAdClosed();

protected:
    // One purpose of a manager: where its ad lives, where it loads from, what its reward says
    // and does, and what its after-close reload logs.
    struct Purpose {
        std::shared_ptr<eng::ads::RewardedAd>* slot = nullptr;
        std::string adUnitId;
        const char* rewardLine = "";
        std::function<void()> grant;
        const char* reloadLine = "";
    };
    // False for a type this manager does not serve.
    virtual bool PurposeOf(RewardType type, Purpose& out) = 0;

    // The usual onAdLoaded: log the line, then put the ad in the slot, destroying the spent ad
    // it replaces.
    OnAdLoaded Fill(std::shared_ptr<eng::ads::RewardedAd>& slot, std::string line);
    void InitializeAds();
    // Adds OnAdClosed to OnAdClosedEvent, under the manager's class name.
    void ListenForClose(const std::string& managerName);

private:
    void Loaded(std::shared_ptr<eng::ads::RewardedAd> ad, const eng::ads::LoadAdError* error,
                const OnAdLoaded& onAdLoaded);
    void Rewarded(RewardType type);
    void RaiseAdClosed();
    eng::Coroutine ReloadAfterClose();
};

}  // namespace game
