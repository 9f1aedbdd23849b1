#pragma once
// The older interstitial controller: initialises the service itself, adds a keyword to its
// request, subscribes to no ad event and never reloads.
#include <memory>
#include <string>

#include "engine/ads/interstitial_ad.h"
#include "engine/core/component.h"

namespace game {

// "InterstitialAdByMe" is the name the scenes and the dump use: keep it as it is.
class InterstitialAdByMe : public eng::Behaviour {
public:
    InterstitialAdByMe();

    std::string _adUnitId;
    std::shared_ptr<eng::ads::InterstitialAd> interstitialAd;

    void Start() override;
    void LoadInterstitialAd();
    void ShowAd();
};

}  // namespace game
