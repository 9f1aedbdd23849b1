/*
 * Keeps one rewarded ad loaded and takes it through showing, reward and close. Start loads the ad,
 * Loaded stores it and attaches its event handlers, and ShowAd calls Showing and then shows it.
 * The reward event leads to Rewarded and Grant; a close or a failure to open leads to Ended, which
 * calls NotGranted if no reward came, and a close then loads the next ad. The flags showing_ and
 * granted_ carry the state of a show between these events, which arrive as separate jobs on the
 * main thread.
 */
#include "game/ads/single_reward_ad_controller.h"

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/text/number_format.h"
#include "game/ads/main_thread_dispatcher.h"
#include "game/ads/ui_manager_of_ad_buttons.h"

namespace game {

using eng::Debug;
using eng::ads::AdError;
using eng::ads::AdValue;
using eng::ads::LoadAdError;
using eng::ads::Reward;
using eng::ads::RewardedAd;

void SingleRewardAdController::Start() {
    LoadAd();
}

void SingleRewardAdController::LoadAd() {
    // After a close this releases the ad just shown; until the new one is in, ShowAd only logs
    // that no ad is ready.
    if (_rewardedAd) DestroyAd();
    Debug::Log("Loading rewarded ad.");
    eng::ads::AdRequest request;
    // The completion comes on the network's thread; everything it does waits for the main thread.
    eng::Ref<SingleRewardAdController> self(this);
    RewardedAd::Load(_adUnitId, request,
                     [self](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
                         MainThreadDispatcher::Dispatch([self, ad = std::move(ad), error = std::move(error)] {
                             // The controller may have gone while the ad loaded, and then the
                             // result is dropped. The error pointer is into the job's own copy and
                             // must not be kept after Loaded returns.
                             if (auto* me = self.get()) me->Loaded(ad, error ? &*error : nullptr);
                         });
                     });
}

void SingleRewardAdController::Loaded(std::shared_ptr<RewardedAd> ad, const LoadAdError* error) {
    // An error wins over an ad that came with it.
    if (error) {
        Debug::LogError("Rewarded ad failed to load an ad with error : " + error->ToString());
        return;
    }
    if (!ad) {
        Debug::LogError("Unexpected error: Rewarded load event fired with null ad and null error.");
        return;
    }
    auto info = ad->GetResponseInfo();
    Debug::Log("Rewarded ad loaded with response : " + (info ? info->ToString() : std::string()));
    _rewardedAd = std::move(ad);
    // Attached as soon as the ad is stored and before any ShowAd can use it, since the close
    // handler is what loads the next ad.
    RegisterEventHandlers(*_rewardedAd);
}

void SingleRewardAdController::DestroyAd() {
    if (!_rewardedAd) return;
    Debug::Log("Destroying rewarded ad.");
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void SingleRewardAdController::ShowAd() {
    if (!_rewardedAd || !_rewardedAd->CanShowAd()) {
        Debug::LogError("Rewarded ad is not ready yet.");
        return;
    }
    Debug::Log("Showing rewarded ad.");
    // Both flags are set before Showing and Show, so that this show starts afresh and its events
    // find the right state.
    showing_ = true;
    granted_ = false;
    Showing();
    eng::Ref<SingleRewardAdController> self(this);
    _rewardedAd->Show([self](Reward reward) {
        MainThreadDispatcher::Dispatch([self, reward = std::move(reward)] {
            if (auto* me = self.get()) me->Rewarded(reward);
        });
    });
}

void SingleRewardAdController::Rewarded(const Reward& reward) {
    Debug::Log("Rewarded ad granted a reward: " + eng::FormatGeneral(static_cast<float>(reward.amount)) +
               " " + reward.type);
    // Set before Grant, so an Ended that follows sees a paid ad and skips NotGranted.
    granted_ = true;
    // A success: a failure notice from the press goes, never to show over the reward.
    UIManagerOfAdButtons::DismissNoInternetUI();
    Grant();
}

void SingleRewardAdController::Ended() {
    // Ends each show once: after the first close or failure showing_ is false, and a second event
    // returns here without calling NotGranted again.
    if (!showing_) return;
    showing_ = false;
    if (!granted_) NotGranted();
}

void SingleRewardAdController::LogResponseInfo() {
    if (!_rewardedAd) return;
    auto info = _rewardedAd->GetResponseInfo();
    Debug::Log(info ? info->ToString() : std::string());
}

void SingleRewardAdController::RegisterEventHandlers(RewardedAd& ad) {
    eng::Ref<SingleRewardAdController> self(this);
    // Each handler only carries its data over to the main thread; the logging and the reload run
    // there, in the order the network raised them.
    auto onMain = [self](auto work) {
        MainThreadDispatcher::Dispatch([self, work = std::move(work)] {
            if (auto* me = self.get()) work(*me);
        });
    };
    // What only reports is written even when this controller has gone with its scene.
    auto report = [](std::function<void()> work) { MainThreadDispatcher::Dispatch(std::move(work)); };
    using Self = SingleRewardAdController;
    ad.OnAdPaid([report](AdValue value) {
        report([value] {
            Debug::Log("Rewarded ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
        });
    });
    ad.OnAdImpressionRecorded(
        [report] { report([] { Debug::Log("Rewarded ad recorded an impression."); }); });
    ad.OnAdClicked([report] { report([] { Debug::Log("Rewarded ad was clicked."); }); });
    ad.OnAdFullScreenContentOpened(
        [report] { report([] { Debug::Log("Rewarded ad full screen content opened."); }); });
    ad.OnAdFullScreenContentClosed([onMain] {
        onMain([](Self& me) {
            Debug::Log("Rewarded ad full screen content closed.");
            // Ended settles this show before LoadAd destroys its ad and asks for another.
            me.Ended();
            me.LoadAd();
        });
    });
    ad.OnAdFullScreenContentFailed([onMain](std::optional<AdError> error) {
        onMain([error](Self& me) {
            Debug::LogError("Rewarded ad failed to open full screen content with error : " +
                            (error ? error->ToString() : std::string()));
            me.Ended();
        });
    });
}

}  // namespace game
