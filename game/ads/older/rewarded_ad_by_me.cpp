/*
 * Loads one rewarded ad at start and shows it on request, only logging the reward when it comes.
 * Start initialises the ads service and calls LoadRewardedAd; the load's completion is queued
 * through MainThreadDispatcher, and the queued job fills rewardedAd, which ShowRewardedAd then
 * reads. The reward callback hands over its data the same way, so neither callback does its work
 * on the network's thread.
 */
#include "game/ads/older/rewarded_ad_by_me.h"

#include <optional>
#include <utility>

#include "engine/ads/mobile_ads.h"
#include "engine/core/log.h"
#include "engine/text/number_format.h"
#include "game/ads/ad_unit_ids.h"
#include "game/ads/main_thread_dispatcher.h"

namespace game {

using eng::Debug;
using eng::ads::LoadAdError;
using eng::ads::Reward;
using eng::ads::RewardedAd;

RewardedAdByMe::RewardedAdByMe() : _adUnitId(AdUnitIds::testRewarded) {}

void RewardedAdByMe::Start() {
    eng::ads::MobileAds::Initialize([](eng::ads::InitializationStatus) {});
    LoadRewardedAd();
}

void RewardedAdByMe::LoadRewardedAd() {
    // The old ad is released before the request, so the slot is empty while the new one loads and
    // ShowRewardedAd does nothing until it arrives.
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    Debug::Log("Loading the rewarded ad.");
    eng::ads::AdRequest request;
    request.AddKeyword(AdUnitIds::requestKeyword);
    eng::Ref<RewardedAdByMe> self(this);
    RewardedAd::Load(
        _adUnitId, request, [self](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
            MainThreadDispatcher::Dispatch([self, ad = std::move(ad), error = std::move(error)] {
                // The controller may be destroyed between the request and this job, so it is
                // looked up only now.
                auto* me = self.get();
                if (!me) return;
                // An error counts as a failure even when an ad came with it; rewardedAd is then
                // left as it is.
                if (!ad || error) {
                    Debug::LogError("Rewarded ad failed to load an ad with error : " +
                                    (error ? error->ToString() : std::string()));
                    return;
                }
                auto info = ad->GetResponseInfo();
                Debug::Log("Rewarded ad loaded with response : " + (info ? info->ToString() : std::string()));
                me->rewardedAd = ad;
                eng::ads::ServerSideVerificationOptions options;
                options.customData = kVerificationData;
                ad->SetServerSideVerificationOptions(options);
            });
        });
}

void RewardedAdByMe::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    rewardedAd->Show([](Reward reward) {
        MainThreadDispatcher::Dispatch([reward = std::move(reward)] {
            Debug::Log("Rewarded ad rewarded the user. Type: " + reward.type +
                       ", amount: " + eng::FormatGeneral(static_cast<float>(reward.amount)) + ".");
        });
    });
}

}  // namespace game
