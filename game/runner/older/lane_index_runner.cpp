/*
 * Moves a runner forward, up and down, and between three lanes. RunningStep, called by the derived
 * runners, probes the ground, settles the vertical speed from gravity and swipes, and makes that
 * move first; LaneStep and the forward move follow. Jump and Slide share isSliding and the
 * collider's size, and game state changes switch the whole component on and off.
 */
#include "game/runner/older/lane_index_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/animator.h"
#include "game/runner/swipe_manager.h"

namespace game {

void LaneIndexRunner::Awake() {
    stateSubscription_.Subscribe(*this);
}

// Ends the subscription with the runner, so that no later state change reaches a destroyed object.
void LaneIndexRunner::OnDestroy() {
    stateSubscription_.Unsubscribe();
}

void LaneIndexRunner::Start() {
    controller = GetComponent<eng::CharacterController>();
    isGameOn = false;
}

void LaneIndexRunner::OnGameStateChanged(GameState newGameState) {
    SetEnabled(newGameState == GameState::Gameplay);
    if (animator) animator->SetEnabled(enabled());
}

void LaneIndexRunner::RunningStep() {
    if (!controller) return;
    float dt = eng::Time::deltaTime();
    if (animator) animator->SetBool("isGameStarted", true);
    move.z = forwardSpeed;

    isGrounded =
        groundCheck && eng::Physics::CheckSphere(groundCheck->position(), kGroundProbeRadius, groundLayer);
    if (animator) animator->SetBool("isGrounded", isGrounded);

    if (isGrounded) {
        // A small downward speed keeps the runner pressed to the ground instead of letting the
        // fall speed from the air linger.
        if (velocity.y < 0) velocity.y = -1;
        if (SwipeManager::swipeUp) Jump();
        if (SwipeManager::swipeDown && !isSliding) StartCoroutine(Slide());
    } else {
        velocity.y += gravity * dt;
        if (SwipeManager::swipeDown && !isSliding) {
            StartCoroutine(Slide());
            // Replaces the speed gravity has built up, so a swipe down in the air becomes a fast
            // drop.
            velocity.y = -10;
        }
    }
    controller->Move(eng::Vector3{0, velocity.y, 0} * dt);

    LaneStep();
    controller->Move(move * dt);
}

void LaneIndexRunner::LaneStep() {
    if (!controller) return;
    // Both swipes in one frame cancel out, except at an edge lane.
    if (SwipeManager::swipeRight) desiredLane = std::min(desiredLane + 1, 2);
    // Runs after the right swipe: from lane 1 both give 2, then 1, but from lane 2 the right swipe
    // is capped and the left one leads to 1.
    if (SwipeManager::swipeLeft) desiredLane = std::max(desiredLane - 1, 0);

    eng::Transform& tr = transform();
    eng::Vector3 pos = tr.position();
    // Has no sideways part while the runner faces along world z, so the middle lane lies at x = 0
    // and the outer ones at -2.5 and 2.5 by default.
    eng::Vector3 target = tr.forward() * pos.z + tr.up() * pos.y;
    if (desiredLane == 2)
        target += eng::Vector3::right() * laneDistance;
    else if (desiredLane == 0)
        target += eng::Vector3::left() * laneDistance;

    eng::Vector3 d = target - pos;
    // Already on the lane; this also keeps the division below away from a zero length.
    if (d.sqrMagnitude() < 1e-10f) return;
    // A 0.02 s frame allows 0.36 units; with 0.1 left, the shorter distance is used instead.
    eng::Vector3 step = d / d.magnitude() * (kLaneChangeSpeed * eng::Time::deltaTime());
    // The last, short move lands exactly on the lane.
    controller->Move(step.sqrMagnitude() < d.sqrMagnitude() ? step : d);
}

void LaneIndexRunner::Jump() {
    if (animator) {
        animator->SetBool("isSliding", false);
        animator->SetTrigger("jump");
    }
    if (controller) {
        controller->center = {0, 0, 0};
        controller->height = kStandingHeight;
    }
    isSliding = false;
    // The take-off speed that just reaches jumpHeight: gravity -12 and height 1 give the root of
    // 24, about 4.9. Gravity must be negative.
    velocity.y = std::sqrt(-2 * gravity * jumpHeight);
}

eng::Coroutine LaneIndexRunner::Slide() {
    isSliding = true;
    if (animator) animator->SetBool("isSliding", true);
    // At time scale 1 the collider shrinks 0.25 s into the roll and, with a slideDuration of 1.5,
    // grows back 1.25 s later.
    co_await eng::WaitForSeconds{kRollShrinkDelay / eng::Time::timeScale()};
    if (controller) {
        controller->center = {0, kRollingCenterY, 0};
        controller->height = kRollingHeight;
    }
    co_await eng::WaitForSeconds{(slideDuration - kRollShrinkDelay) / eng::Time::timeScale()};
    if (animator) animator->SetBool("isSliding", false);
    if (controller) {
        controller->center = {0, 0, 0};
        controller->height = kStandingHeight;
    }
    isSliding = false;
}

}  // namespace game
