#pragma once
// Switches its object off a fixed time after it was switched on.
#include "engine/core/component.h"

namespace game {

class DisableAfter : public eng::Behaviour {
public:
    float delay = 0.7f;
    float timer = 0;

    void OnEnable() override;
    void Update() override;
};

}  // namespace game
