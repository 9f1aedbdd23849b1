#include "content/track/coin_sparkle.h"

#include "content/scenes/run_scene.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/particle_system.h"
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
    auto& burst = eng::GameObject::Create("Coin sparkle");
    burst.layer = kWorldLayer;  // moves with the world if it shifts meanwhile
    burst.transform().SetLocalPosition(transform().position());
    auto& sparks = burst.AddComponent<eng::ParticleSystem>();
    sparks.duration = kSeconds;
    sparks.color = kGoldSpark;
    sparks.size = kSize * game::Accessibility::MotionScale();
    sparks.Play();
    eng::Destroy(burst, kSeconds);
}

}  // namespace content
