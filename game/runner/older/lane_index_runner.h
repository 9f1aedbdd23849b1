#pragma once
// Private to game/.
// What the two older runners share: the lane kept as an index (0, 1, 2), steered towards at a
// fixed sideways speed, swipe flags only (no keys), and a collider of fixed size.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/math/math.h"
#include "game/run/game_state.h"
#include "game/run/game_state_manager.h"
#include "game/run/game_state_subscription.h"

namespace eng {
class Animator;
class CharacterController;
class Transform;
}  // namespace eng

namespace game {

class LaneIndexRunner : public eng::Behaviour {
public:
    static constexpr float kGroundProbeRadius = 0.17f;
    static constexpr float kLaneChangeSpeed = 18.0f;  // units per second towards the lane centre
    // The mover is assumed 2 units tall with its centre at the origin; a roll makes it 1 tall.
    static constexpr float kStandingHeight = 2.0f;
    static constexpr float kRollingHeight = 1.0f;
    static constexpr float kRollingCenterY = -0.5f;
    static constexpr float kRollShrinkDelay = 0.25f;

    int desiredLane = 1;
    float laneDistance = 2.5f;
    float forwardSpeed = 0;
    eng::Vector3 move{};
    eng::Vector3 velocity{};
    float gravity = -12;
    float jumpHeight = 1;
    float slideDuration = 1.5f;
    eng::Transform* groundCheck = nullptr;
    std::uint32_t groundLayer = 0;
    bool isGrounded = false;
    bool isSliding = false;
    bool isGameOn = false;
    bool onGlider = false;
    eng::Animator* animator = nullptr;
    eng::CharacterController* controller = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void OnGameStateChanged(GameState newGameState);

protected:
    // One frame on the ground or in the air.
    void RunningStep();
    // Lane index from the swipes, then the move towards the lane centre.
    void LaneStep();
    void Jump();
    eng::Coroutine Slide();

private:
    GameStateSubscription stateSubscription_;
};

}  // namespace game
