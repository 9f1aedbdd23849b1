#include "content/juice/pickup_burst.h"

#include "content/juice/effect_spawn.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/settings/accessibility.h"

namespace content::juice {

namespace {

// A pickup shows while its object is up and, for one with a model of its own (a power-up), while
// that model is: a power-up already taken stays where it was, unseen, until its tile comes back.
bool Shows(const eng::GameObject& pickup) {
    if (!pickup.activeInHierarchy() || pickup.destroyPending()) return false;
    const eng::Transform& t = pickup.transform();
    return t.childCount() == 0 || t.GetChild(0).gameObject().activeSelf();
}

}  // namespace

void PickupBurst::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !Shows(gameObject())) return;
    const float motion = game::Accessibility::MotionScale();
    eng::ParticleSystem& burst = SpawnEffect(
        "Pickup burst", transform().position(),
        {eng::ParticleKind::Burst, kBurstSeconds, color, kBurstSize * motion, kBurstSparks}, kRingSeconds);
    AddEffect(burst, {eng::ParticleKind::Ring, kRingSeconds, color, kRingSize * motion, kRingBeads});
}

}  // namespace content::juice
