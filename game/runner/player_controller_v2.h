#pragma once
// The lane runner: runs forward, slides between three lanes, jumps, rolls and flies the glider.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/wiring.h"
#include "engine/math/math.h"
#include "game/run/game_state.h"
#include "game/run/game_state_manager.h"
#include "game/run/game_state_subscription.h"
#include "game/runner/side.h"

namespace eng {
class Animator;
class CharacterController;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class PlayerControllerV2 : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    // Radius of the ground probe at the feet.
    static constexpr float kGroundProbeRadius = 0.17f;
    // The glider climbs at this rate up to this altitude, then flies level.
    static constexpr float kGliderClimbSpeed = 6.5f;
    static constexpr float kGliderAltitude = 6.5f;
    // The runner's own tuning: run speed (units a second), jump height and gravity.
    static constexpr float kDefaultForwardSpeed = 14;
    static constexpr float kDefaultJumpHeight = 1.5f;
    static constexpr float kDefaultGravity = -20;
    // A roll stands up this long before slideDuration is over, so the runner is upright again
    // when the roll's animation ends.
    static constexpr float kRollLead = 0.25f;

    SIDE m_Side = SIDE::Mid;
    float NewXPos = 0;
    float xValue = 0;
    float x = 0;
    float slideSpeed = 10;
    float forwardSpeed = kDefaultForwardSpeed;
    float initialForwardSpeed = kDefaultForwardSpeed;
    float jumpHeight = kDefaultJumpHeight;
    float gravity = kDefaultGravity;
    eng::Vector3 velocity{};
    eng::Transform* groundCheck = nullptr;
    std::uint32_t groundLayer = 0;
    bool isGrounded = false;
    bool wasGrounded = true;  // last step's isGrounded: a landing is the step it turns true
    bool isSliding = false;
    float slideDuration = 0;
    float ColHeight = 0;
    float ColCenterY = 0;
    bool SwipeLeft = false, SwipeRight = false, SwipeUp = false, SwipeDown = false;
    bool isGameOn = false;
    // Game time the runner has run this run (no pause, crash or offer counts): a ghost's clock.
    double runTime = 0;
    bool onGlider = false;
    eng::GameObject* gliderObject = nullptr;
    eng::Animator* animator = nullptr;
    eng::CharacterController* playerController = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // Bound (through EnablePlayer.StartGame) to the run's start control.
    void GameStart();
    void OnGameStateChanged(GameState newGameState);

    void Jump();
    void Move();
    void MoveOnGlider();
    eng::Coroutine Slide();
    // How long a roll keeps the runner low.
    float RollTime() const { return slideDuration - kRollLead; }

private:
    GameStateSubscription stateSubscription_;
};

}  // namespace game
