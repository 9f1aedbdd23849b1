/*
 * Loads, shows and reloads a manager's rewarded ads, with PurposeOf supplying the slot, ad unit
 * and grant for a RewardType. LoadRewardedAd passes a successful ad to its callback, usually one
 * made by Fill, and ShowRewardedAd later shows it from the slot. A reward runs Rewarded; a close
 * runs RaiseAdClosed, whose listeners include OnAdClosed once ListenForClose has been called, and
 * that starts the reload. Network callbacks queue their work through MainThreadDispatcher and look
 * the manager up again when the job runs, as it may be gone by then.
 */
#include "game/ads/reward_ad_manager_base.h"

#include <optional>
#include <utility>

#include "engine/ads/mobile_ads.h"
#include "engine/core/log.h"
#include "game/ads/main_thread_dispatcher.h"
#include "game/ads/ui_manager_of_ad_buttons.h"

namespace game {

using eng::Debug;
using eng::ads::LoadAdError;
using eng::ads::Reward;
using eng::ads::RewardedAd;

void RewardAdManagerBase::InitializeAds() {
    eng::ads::MobileAds::Initialize([](eng::ads::InitializationStatus) {});
}

void RewardAdManagerBase::ListenForClose(const std::string& managerName) {
    eng::Ref<RewardAdManagerBase> self(this);
    OnAdClosedEvent.push_back({managerName + ".OnAdClosed", [self] {
                                   if (auto* me = self.get()) me->OnAdClosed();
                               }});
}

void RewardAdManagerBase::LoadRewardedAd(const std::string& adUnitId, OnAdLoaded onAdLoaded) {
    eng::ads::AdRequest request;
    // The completion comes on the network's thread; everything it does waits for the main thread.
    eng::Ref<RewardAdManagerBase> self(this);
    RewardedAd::Load(
        adUnitId, request,
        [self, onAdLoaded = std::move(onAdLoaded)](std::shared_ptr<RewardedAd> ad,
                                                   std::optional<LoadAdError> error) {
            MainThreadDispatcher::Dispatch([self, onAdLoaded, ad = std::move(ad), error = std::move(error)] {
                // The pointer is into the job's own copy of the error, so it is valid only during
                // this call.
                if (auto* me = self.get()) me->Loaded(ad, error ? &*error : nullptr, onAdLoaded);
            });
        });
}

void RewardAdManagerBase::Loaded(std::shared_ptr<RewardedAd> ad, const LoadAdError* error,
                                 const OnAdLoaded& onAdLoaded) {
    if (!ad || error) {
        Debug::LogError("Rewarded ad failed to load an ad with error: " +
                        (error ? error->ToString() : std::string()));
        return;
    }
    auto info = ad->GetResponseInfo();
    Debug::Log("Rewarded ad loaded with response: " + (info ? info->ToString() : std::string()));
    if (onAdLoaded) onAdLoaded(ad);
    eng::Ref<RewardAdManagerBase> self(this);
    ad->OnAdFullScreenContentClosed([self] {
        MainThreadDispatcher::Dispatch([self] {
            if (auto* me = self.get()) me->RaiseAdClosed();
        });
    });
}

RewardAdManagerBase::OnAdLoaded RewardAdManagerBase::Fill(std::shared_ptr<RewardedAd>& slot,
                                                          std::string line) {
    // The slot is captured by reference, so it must outlive the load. It does when it is a member
    // of the manager, because Loaded runs only if the manager still exists.
    return [&slot, line = std::move(line)](std::shared_ptr<RewardedAd> ad) {
        Debug::Log(line);
        // The spent ad is ours to release once its replacement is here.
        if (slot && slot != ad) slot->Destroy();
        slot = std::move(ad);
    };
}

void RewardAdManagerBase::ShowRewardedAd(RewardType rewardType) {
    _currentRewardType = rewardType;
    Purpose purpose;
    if (!PurposeOf(rewardType, purpose)) {
        Debug::LogError("Invalid reward type!");
        return;
    }
    std::shared_ptr<RewardedAd>& ad = *purpose.slot;
    if (!ad || !ad->CanShowAd()) return;
    eng::Ref<RewardAdManagerBase> self(this);
    // The type is captured at the press, so a later request that changes _currentRewardType can't
    // change what this ad pays.
    ad->Show([self, rewardType](Reward) {
        MainThreadDispatcher::Dispatch([self, rewardType] {
            if (auto* me = self.get()) me->Rewarded(rewardType);
        });
    });
}

void RewardAdManagerBase::Rewarded(RewardType type) {
    Purpose purpose;
    if (!PurposeOf(type, purpose)) return;
    Debug::Log(purpose.rewardLine);
    // A success: a failure notice from the press goes, never to show over the reward.
    UIManagerOfAdButtons::DismissNoInternetUI();
    if (purpose.grant) purpose.grant();
}

void RewardAdManagerBase::RaiseAdClosed() {
    // A copy: a listener may bind or unbind others while the event runs.
    std::vector<eng::Binding> listeners = OnAdClosedEvent;
    for (auto& listener : listeners)
        if (listener.call) listener.call();
}

void RewardAdManagerBase::OnAdClosed() {
    Debug::Log("Ad is closed");
    StartCoroutine(ReloadAfterClose());
}

eng::Coroutine RewardAdManagerBase::ReloadAfterClose() {
    co_await eng::WaitForEndOfFrame{};
    Purpose purpose;
    // Read after the wait, so a show request made earlier in the same frame decides which slot
    // reloads.
    if (!PurposeOf(_currentRewardType, purpose)) co_return;
    // The spent ad stays in the slot until the new one arrives; if the load fails, Fill's callback
    // never runs and the slot keeps it.
    LoadRewardedAd(purpose.adUnitId, Fill(*purpose.slot, purpose.reloadLine));
}

}  // namespace game
