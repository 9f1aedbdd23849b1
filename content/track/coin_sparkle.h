#pragma once
// Private to content/.
// A short golden burst where a coin is picked up, and the coin flying on to the HUD's counter, so a
// player sees the pickup land.
#include "engine/core/component.h"

namespace content {

class CoinSparkle : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // The burst lasts this long; its object goes when the coin's flight is over too.
    static constexpr float kSeconds = 0.3f;
    // A small burst, about a coin across: a row of coins taken at speed stays a trail of glints.
    static constexpr float kSize = 0.4f;
    // Few sparks: a row of coins makes many bursts at once, and every spark is drawn.
    static constexpr int kSparks = 10;

    void OnTriggerEnter(eng::Collider& other) override;

private:
    bool shown_ = false;
};

}  // namespace content
