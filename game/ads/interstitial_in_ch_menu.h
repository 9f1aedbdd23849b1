#pragma once
// The character menu's interstitial: a ready ad shows on one request in two; reloads after each close.
#include "engine/core/ref.h"
#include "game/ads/interstitial_controller.h"

namespace game {

class InterstitialInChMenu : public InterstitialController {
public:
    static eng::Ref<InterstitialInChMenu> instance;

    InterstitialInChMenu();
    void Awake() override;
};

}  // namespace game
