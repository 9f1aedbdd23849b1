#pragma once
// Private to content/.
// A coin taken flies up to the HUD's coin counter: drawn only, the counter itself already shows
// the new count.
#include "engine/math/math.h"

namespace eng {
class ParticleSystem;
}

namespace content::juice {

// ---- Values at the top ----
// Long enough to follow with the eye, short enough that a row of coins is a stream, not a queue.
inline constexpr float kCoinFlightSeconds = 0.45f;
// The flying coin is this share of the counter's icon across.
inline constexpr float kCoinFlightSize = 0.7f;

// Adds the flight from the coin's place on the screen to the counter's icon to `beside`'s object;
// nothing when there is no counter on the screen, the coin is behind the camera or the player asked
// for reduced motion. True when it flies.
bool FlyToCounter(eng::ParticleSystem& beside, eng::Vector3 where);

}  // namespace content::juice
