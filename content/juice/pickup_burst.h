#pragma once
// Private to content/.
// Where a pickup is taken (a power-up, a gem, a loot box, a play-again coin): a burst in its colour
// and a ring widening round the spot. Sits on the pickup before the component that takes it, and
// looks at what that component is about to take: a pickup that shows.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace content::juice {

class PickupBurst : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // A pickup's burst is bigger and longer than a coin's: it is rarer and worth more.
    static constexpr float kBurstSeconds = 0.45f, kBurstSize = 0.8f;
    static constexpr int kBurstSparks = 14;
    static constexpr float kRingSeconds = 0.5f, kRingSize = 1.3f;
    static constexpr int kRingBeads = 16;

    eng::Color color{1, 1, 1, 1};

    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace content::juice
