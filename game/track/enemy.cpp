/*
 * A shot replays the particle systems under the fire effect's object, raises the animator's Fire
 * flag and pushes the projectile, whose removal is then scheduled. Effect, animator and projectile
 * are each tested for null, so a shot still works with some of them absent.
 */
#include "game/track/enemy.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/scene/animator.h"
#include "engine/scene/particle_system.h"

namespace game {

void Enemy::Shoot() {
    if (fireParticleSystem)
        for (eng::ParticleSystem* fx :
             fireParticleSystem->gameObject().GetComponentsInChildren<eng::ParticleSystem>(true))
            fx->Play();
    if (animatorEnemy) animatorEnemy->SetBool("Fire", true);
    eng::Debug::Log("Shoot!!");
    // Once the projectile is gone a shot only shows the fire.
    if (eng::Rigidbody* bullet = bulletRB.get()) {
        // The push scales with the current frame's length: a frame of 0.02 s gives an impulse of 8
        // along world -z.
        bullet->AddForce({0, 0, -kShotImpulse * eng::Time::deltaTime()}, eng::ForceMode::Impulse);
        eng::Destroy(bullet->gameObject(), bulletDestroyTime);
    }
}

void Enemy::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(animatorEnemy, "Enemy.animatorEnemy");
}

}  // namespace game
