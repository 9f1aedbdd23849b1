/*
 * Loads one interstitial at start and presents it when ShowAd is called. The load result comes
 * back as a MainThreadDispatcher job, so a dispatcher has to be alive for the ad to reach
 * interstitialAd. A failed load is logged and stores nothing; another attempt needs a new call to
 * LoadInterstitialAd.
 */
#include "game/ads/interstitial_ad_by_me.h"

#include <optional>
#include <utility>

#include "engine/ads/mobile_ads.h"
#include "engine/core/log.h"
#include "game/ads/ad_unit_ids.h"
#include "game/ads/main_thread_dispatcher.h"

namespace game {

using eng::Debug;
using eng::ads::InterstitialAd;
using eng::ads::LoadAdError;

InterstitialAdByMe::InterstitialAdByMe() : _adUnitId(AdUnitIds::testInterstitial) {}

void InterstitialAdByMe::Start() {
    eng::ads::MobileAds::Initialize([](eng::ads::InitializationStatus) {});
    LoadInterstitialAd();
}

void InterstitialAdByMe::LoadInterstitialAd() {
    // The old ad is released before the request goes out, so ShowAd reports not ready until the
    // new load succeeds.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    Debug::Log("Loading the interstitial ad.");
    eng::ads::AdRequest request;
    request.AddKeyword(AdUnitIds::requestKeyword);
    eng::Ref<InterstitialAdByMe> self(this);
    InterstitialAd::Load(
        _adUnitId, request, [self](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
            MainThreadDispatcher::Dispatch([self, ad = std::move(ad), error = std::move(error)] {
                auto* me = self.get();
                // The controller may be gone by the time the job runs; the result is then dropped.
                if (!me) return;
                // An error fails the load even if an ad came with it.
                if (!ad || error) {
                    Debug::LogError("interstitial ad failed to load an ad with error : " +
                                    (error ? error->ToString() : std::string()));
                    return;
                }
                auto info = ad->GetResponseInfo();
                Debug::Log("Interstitial ad loaded with response : " +
                           (info ? info->ToString() : std::string()));
                me->interstitialAd = ad;
            });
        });
}

void InterstitialAdByMe::ShowAd() {
    if (!interstitialAd || !interstitialAd->CanShowAd()) {
        Debug::LogError("Interstitial ad is not ready yet.");
        return;
    }
    Debug::Log("Showing interstitial ad.");
    interstitialAd->Show();
}

}  // namespace game
