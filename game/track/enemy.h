#pragma once
// An enemy that fires its one projectile down the track at the runner.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class Animator;
class ParticleSystem;
class Rigidbody;
}  // namespace eng

namespace game {

class Enemy : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    // The push of a shot per second of frame time, along world -z.
    static constexpr float kShotImpulse = 400;

    eng::ParticleSystem* fireParticleSystem = nullptr;
    // The projectile; reads null once it has been destroyed after its first shot.
    eng::Ref<eng::Rigidbody> bulletRB;
    float bulletDestroyTime = 5;
    eng::Animator* animatorEnemy = nullptr;

    void Shoot();
};

}  // namespace game
