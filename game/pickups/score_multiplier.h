#pragma once
// The score-multiplier pickup: triples the score rate, or starts its time over while it runs.
#include "engine/core/component.h"

namespace game {

class ScoreMultiplier : public eng::Behaviour {
public:
    void OnEnable() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
