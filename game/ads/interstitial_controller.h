#pragma once
// Private to game/.
// One interstitial ad for one placement: loaded before the first frame, shown on request subject
// to the placement's chance, every ad event logged. InterstitialAds, InterstitialInChMenu and
// InterstitialInMainGame differ only in their unit, their chance and the reload after a close.
#include <memory>
#include <string>

#include "engine/ads/interstitial_ad.h"
#include "engine/core/component.h"

namespace game {

class InterstitialController : public eng::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<eng::ads::InterstitialAd> _interstitialAd;

    void Start() override;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();
    void RegisterEventHandlers(eng::ads::InterstitialAd& ad);

protected:
    // showOneIn: a ready ad shows when a draw from [0, showOneIn) gives 1; 1 means every time.
    InterstitialController(std::string adUnitId, int showOneIn, bool reloadAfterClose)
        : _adUnitId(std::move(adUnitId)), showOneIn_(showOneIn), reloadAfterClose_(reloadAfterClose) {}

private:
    void Loaded(std::shared_ptr<eng::ads::InterstitialAd> ad, const eng::ads::LoadAdError* error);
    void Closed();

    int showOneIn_;
    bool reloadAfterClose_;
};

}  // namespace game
