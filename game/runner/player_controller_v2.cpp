/*
 * Drives the runner from key and swipe input. Update merges the two inputs, picks the lane, moves
 * sideways, and then hands the vertical and forward motion to Move or, on a glider, to
 * MoveOnGlider. Both of these work on the same velocity, so the vertical speed carries over when
 * the mode changes. Nothing moves until GameStart has set isGameOn, and the component is enabled
 * only while the game state is Gameplay.
 */
#include "game/runner/player_controller_v2.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/animator.h"
#include "game/audio/audio_manager.h"
#include "game/runner/swipe_manager.h"
#include "game/settings/controls.h"

namespace game {

namespace {

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

}  // namespace

void PlayerControllerV2::Awake() {
    stateSubscription_.Subscribe(*this);
}

void PlayerControllerV2::OnDestroy() {
    stateSubscription_.Unsubscribe();
}

void PlayerControllerV2::Start() {
    isGameOn = false;
    playerController = GetComponent<eng::CharacterController>();
    if (playerController) {
        // The standing size, read before any roll: Slide halves these values and later restores
        // the collider from them.
        ColHeight = playerController->height;
        ColCenterY = playerController->center.y;
    }
    animator = GetComponent<eng::Animator>();
    initialForwardSpeed = forwardSpeed;
}

// Has to come after Start, which clears isGameOn.
void PlayerControllerV2::GameStart() {
    isGameOn = true;
    GameStateManager::Instance().SetState(GameState::Gameplay);
    if (animator) animator->SetTrigger("isGameStarted");
}

// A disabled component gets no Update, so the runner and its animation freeze together outside
// Gameplay.
void PlayerControllerV2::OnGameStateChanged(GameState newGameState) {
    SetEnabled(newGameState == GameState::Gameplay);
    if (animator) animator->SetEnabled(enabled());
}

void PlayerControllerV2::Update() {
    if (!isGameOn || !playerController) return;
    runTime += eng::Time::deltaTime();
    // Either source is enough, and the rest of the step does not care which one it was.
    SwipeLeft = Controls::Pressed(Action::Left) || SwipeManager::swipeLeft;
    SwipeRight = Controls::Pressed(Action::Right) || SwipeManager::swipeRight;
    SwipeUp = Controls::Pressed(Action::Jump) || SwipeManager::swipeUp;
    SwipeDown = Controls::Pressed(Action::Roll) || SwipeManager::swipeDown;

    // Left wins when both are asked for; a request never skips a lane.
    const SIDE sideBefore = m_Side;
    if (SwipeLeft) {
        if (m_Side == SIDE::Right) {
            m_Side = SIDE::Mid;
            NewXPos = 0;
        } else if (m_Side == SIDE::Mid) {
            m_Side = SIDE::Left;
            NewXPos = -xValue;
        }
    } else if (SwipeRight) {
        if (m_Side == SIDE::Left) {
            m_Side = SIDE::Mid;
            NewXPos = 0;
        } else if (m_Side == SIDE::Mid) {
            m_Side = SIDE::Right;
            NewXPos = xValue;
        }
    }

    // Compares lanes, not input, so a swipe towards the outside from an edge lane stays silent.
    if (m_Side != sideBefore) Play("Whoosh");

    // Pull the character to the smoothed lateral position, whatever pushed it.
    float t = eng::Mathf::Clamp01(slideSpeed * eng::Time::deltaTime());
    // Closes a share of the gap: a slideSpeed of 10 and a 0.02 s frame give a fifth. The clamp
    // keeps a long frame from passing the lane.
    x += (NewXPos - x) * t;
    // The step is measured from the actual position: with x at 0.5 and the character pushed to
    // 0.3, it moves 0.2.
    playerController->Move({x - transform().position().x, 0, 0});

    if (onGlider)
        MoveOnGlider();
    else
        Move();

    // The check keeps SetActive to the frames in which the glider is not yet showing.
    if (onGlider && gliderObject && !gliderObject->activeInHierarchy()) gliderObject->SetActive(true);
}

void PlayerControllerV2::Move() {
    float dt = eng::Time::deltaTime();
    velocity.z = forwardSpeed;

    isGrounded =
        groundCheck && eng::Physics::CheckSphere(groundCheck->position(), kGroundProbeRadius, groundLayer);
    if (animator) animator->SetBool("isGrounded", isGrounded);
    // Only the change from air to ground sounds, not every grounded frame.
    if (isGrounded && !wasGrounded) Play("Land");
    wasGrounded = isGrounded;

    if (isGrounded) {
        if (velocity.y < 0) velocity.y = -1;  // keeps the character pressed to the ground
        if (SwipeUp) Jump();
        if (SwipeDown && !isSliding) StartCoroutine(Slide());
    } else {
        velocity.y += gravity * dt;
        if (SwipeDown && !isSliding) {
            StartCoroutine(Slide());
            velocity.y = -10;  // a fast drop back to the ground
        }
    }

    playerController->Move(velocity * dt);
}

void PlayerControllerV2::Jump() {
    Play("Jump");
    if (animator) {
        animator->SetBool("isSliding", false);
        animator->SetTrigger("jump");
    }
    // Lets a new roll start during the jump.
    isSliding = false;
    // The speed that just reaches jumpHeight under constant gravity: with gravity -20 and height
    // 2.5 it is the root of 100, so 10. Gravity must be negative.
    velocity.y = std::sqrt(-2 * gravity * jumpHeight);
}

eng::Coroutine PlayerControllerV2::Slide() {
    Play("Roll");
    isSliding = true;
    if (animator) animator->SetBool("isSliding", true);
    // Halving both keeps the collider's foot in place when it sits at the origin: height 2 with
    // centre 1 becomes height 1 with centre 0.5, and both start at 0.
    playerController->center = {0, ColCenterY * 0.5f, 0};
    playerController->height = ColHeight * 0.5f;

    // Game time, so a roll covers the same stretch of track at every game speed (the assist
    // mode's slower speeds included).
    co_await eng::WaitForSeconds{RollTime()};

    if (animator) animator->SetBool("isSliding", false);
    playerController->center = {0, ColCenterY, 0};
    playerController->height = ColHeight;
    isSliding = false;
}

void PlayerControllerV2::MoveOnGlider() {
    float dt = eng::Time::deltaTime();
    isGrounded = false;
    velocity.z = forwardSpeed;
    if (animator) animator->SetTrigger("OnGlider");
    // Climbs at a fixed speed below the altitude and holds level from there on; no gravity is
    // applied, so after the glide Move starts from this vertical speed.
    velocity.y = transform().position().y < kGliderAltitude ? kGliderClimbSpeed : 0;
    playerController->Move(velocity * dt);
}

void PlayerControllerV2::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(animator, "PlayerControllerV2.animator");
}

}  // namespace game
