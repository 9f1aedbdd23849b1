#pragma once
// An object of the coin pool: goes back to the pool by itself after the pool's interaction time.
#include "engine/core/component.h"

namespace game {

class PooledObject : public eng::Behaviour {
public:
    float interactionTimer = 0;  // seconds since it was last taken from the pool

    void Update() override;
    void ResetInteractionTimer() { interactionTimer = 0; }
    void DisableObject();
};

}  // namespace game
