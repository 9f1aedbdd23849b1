#include "content/track/coin_sparkle.h"

#include "content/juice/coin_flight.h"
#include "content/juice/effect_spawn.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/settings/accessibility.h"

namespace content {

namespace {
constexpr eng::Color kGoldSpark{1.0f, 0.85f, 0.25f, 1};
}

void CoinSparkle::OnTriggerEnter(eng::Collider& other) {
    // The coin's own pickup has just run: it takes the coin away at the end of this frame.
    if (shown_ || !other.gameObject().CompareTag("Player Bubble") || !gameObject().destroyPending()) return;
    shown_ = true;
    const eng::Vector3 at = transform().position();
    eng::ParticleSystem& sparks = juice::SpawnEffect(
        "Coin sparkle", at,
        {eng::ParticleKind::Burst, kSeconds, kGoldSpark, kSize * game::Accessibility::MotionScale(), kSparks},
        juice::kCoinFlightSeconds);
    juice::FlyToCounter(sparks, at);
}

}  // namespace content
