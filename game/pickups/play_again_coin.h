#pragma once
// A play-again coin: one more in the continue stock; it does not come back.
#include "engine/core/component.h"

namespace game {

class PlayAgainCoin : public eng::Behaviour {
public:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
