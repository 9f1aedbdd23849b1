#include "game/ads/interstitial_controller.h"
#include "game/run/run_seeds.h"

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/ads/main_thread_dispatcher.h"

namespace game {

using eng::Debug;
using eng::ads::AdError;
using eng::ads::AdRequest;
using eng::ads::AdValue;
using eng::ads::InterstitialAd;
using eng::ads::LoadAdError;

void InterstitialController::Start() {
    LoadAd();
}

void InterstitialController::LoadAd() {
    // Releasing the held ad first means ShowAd reports not ready until the replacement arrives.
    if (_interstitialAd) DestroyAd();
    Debug::Log("Loading interstitial ad.");
    AdRequest request;
    // The completion comes on the network's thread; everything it does waits for the main thread.
    eng::Ref<InterstitialController> self(this);
    InterstitialAd::Load(
        _adUnitId, request, [self](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
            MainThreadDispatcher::Dispatch([self, ad = std::move(ad), error = std::move(error)] {
                // The error pointer points into the job's own capture, so it is valid only during
                // this call and Loaded must not keep it.
                if (auto* me = self.get()) me->Loaded(ad, error ? &*error : nullptr);
            });
        });
}

void InterstitialController::Loaded(std::shared_ptr<InterstitialAd> ad, const LoadAdError* error) {
    // An error wins over an ad that came with it.
    if (error) {
        Debug::LogError("Interstitial ad failed to load an ad with error : " + error->ToString());
        return;
    }
    if (!ad) {
        Debug::LogError("Unexpected error: Interstitial load event fired with null ad and null error.");
        return;
    }
    auto info = ad->GetResponseInfo();
    Debug::Log("Interstitial ad loaded with response : " + (info ? info->ToString() : std::string()));
    _interstitialAd = std::move(ad);
    // Goes through the stored pointer because the move above has emptied ad.
    RegisterEventHandlers(*_interstitialAd);
}

void InterstitialController::DestroyAd() {
    if (!_interstitialAd) return;
    Debug::Log("Destroying interstitial ad.");
    _interstitialAd->Destroy();
    _interstitialAd.reset();
}

void InterstitialController::ShowAd() {
    if (!_interstitialAd || !_interstitialAd->CanShowAd()) {
        Debug::LogError("Interstitial ad is not ready yet.");
        return;
    }
    if (showOneIn_ > 1 && game::RunSeeds::chance().Range(0, showOneIn_) != 1) return;
    Debug::Log("Showing interstitial ad.");
    _interstitialAd->Show();
}

void InterstitialController::LogResponseInfo() {
    if (!_interstitialAd) return;
    auto info = _interstitialAd->GetResponseInfo();
    Debug::Log(info ? info->ToString() : std::string());
}

void InterstitialController::RegisterEventHandlers(InterstitialAd& ad) {
    eng::Ref<InterstitialController> self(this);
    // Each handler only carries its data over to the main thread; the logging and the reload run
    // there, in the order the network raised them. What only reports is written even when this
    // controller's scene has been left behind the ad (the menu's ad on the way to the shop).
    auto report = [](std::function<void()> work) { MainThreadDispatcher::Dispatch(std::move(work)); };
    auto onMain = [self](auto work) {
        MainThreadDispatcher::Dispatch([self, work = std::move(work)] {
            if (auto* me = self.get()) work(*me);
        });
    };
    ad.OnAdPaid([report](AdValue value) {
        report([value] {
            Debug::Log("Interstitial ad paid " + std::to_string(value.value) + " " + value.currencyCode +
                       ".");
        });
    });
    ad.OnAdImpressionRecorded(
        [report] { report([] { Debug::Log("Interstitial ad recorded an impression."); }); });
    ad.OnAdClicked([report] { report([] { Debug::Log("Interstitial ad was clicked."); }); });
    ad.OnAdFullScreenContentOpened(
        [report] { report([] { Debug::Log("Interstitial ad full screen content opened."); }); });
    // The close is reported too; only a controller still in its scene loads the next ad.
    ad.OnAdFullScreenContentClosed([report, onMain] {
        report([] { Debug::Log("Interstitial ad full screen content closed."); });
        onMain([](InterstitialController& me) { me.Closed(); });
    });
    ad.OnAdFullScreenContentFailed([report](std::optional<AdError> error) {
        report([error] {
            Debug::LogError("Interstitial ad failed to open full screen content with error : " +
                            (error ? error->ToString() : std::string()));
        });
    });
}

void InterstitialController::Closed() {
    if (reloadAfterClose_) LoadAd();
}

}  // namespace game
