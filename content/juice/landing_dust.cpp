/*
 * Adds up frame time while the runner is off the ground and spawns dust on the first grounded
 * frame if the sum is long enough. The sum goes back to zero on grounded frames and while the game
 * is off, so one flight gives at most one puff.
 */
#include "content/juice/landing_dust.h"

#include "content/juice/effect_spawn.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "game/runner/player_controller_v2.h"
#include "game/settings/accessibility.h"

namespace content::juice {

void LandingDust::Awake() {
    runner_ = GetComponent<game::PlayerControllerV2>();
}

void LandingDust::LateUpdate() {
    if (!runner_ || !runner_->isGameOn) {
        airborne_ = 0;
        return;
    }
    if (!runner_->isGrounded) {
        airborne_ += eng::Time::deltaTime();
        return;
    }
    if (airborne_ >= kMinimumAirSeconds) {
        ++landings_;
        eng::Vector3 feet = transform().position();
        // The ground check, when there is one, gives only the height; x and z stay the runner's.
        if (runner_->groundCheck) feet.y = runner_->groundCheck->position().y;
        SpawnEffect(
            "Landing dust", feet,
            {eng::ParticleKind::Dust, kSeconds, kDust, kSize * game::Accessibility::MotionScale(), kPuffs});
    }
    airborne_ = 0;
}

}  // namespace content::juice
