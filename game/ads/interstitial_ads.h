#pragma once
// The menu's interstitial: a ready ad shows on one request in three; a new one loads after each close.
#include "engine/core/ref.h"
#include "game/ads/interstitial_controller.h"

namespace game {

class InterstitialAds : public InterstitialController {
public:
    static eng::Ref<InterstitialAds> instance;

    InterstitialAds();
    void Awake() override;
};

}  // namespace game
