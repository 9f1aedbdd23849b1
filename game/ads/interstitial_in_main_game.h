#pragma once
// The run scene's interstitial, asked for when the continue offer runs out: a ready ad always shows, and no
// new one is loaded after it closes, so a scene shows at most one.
#include "engine/core/ref.h"
#include "game/ads/interstitial_controller.h"

namespace game {

class InterstitialInMainGame : public InterstitialController {
public:
    static eng::Ref<InterstitialInMainGame> instance;

    InterstitialInMainGame();
    void Awake() override;
};

}  // namespace game
