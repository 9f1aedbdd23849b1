#pragma once
// Private to content/.
// A one-off effect in the world: an object of its own at a place, with the engine's particle
// component playing, gone again when the effect is over. The object follows the world when the
// floating origin shifts it, and makes no sound and touches nothing of the game.
#include <string>

#include "engine/math/math.h"
#include "engine/scene/particle_system.h"

namespace content::juice {

struct EffectLook {
    eng::ParticleKind kind = eng::ParticleKind::Burst;
    float seconds = 0.4f;
    eng::Color color{1, 1, 1, 1};
    float size = 1;
    int count = 14;
};

// Plays `look` at `where` (world units) and returns the effect, for a second one beside it. The
// object stays for the effect's time, or for `keepFor` seconds when that is longer.
eng::ParticleSystem& SpawnEffect(const std::string& name, eng::Vector3 where, const EffectLook& look,
                                 float keepFor = 0);
// Adds another effect to the object of one already spawned; it is cut off when that object goes.
eng::ParticleSystem& AddEffect(eng::ParticleSystem& beside, const EffectLook& look);

}  // namespace content::juice
