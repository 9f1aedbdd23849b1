#include "content/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/physics/character_controller.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/pickups/power_up_manager.h"
#include "game/runner/player_controller_v2.h"
#include "game/settings/controls.h"

namespace content {

namespace {

// ---- How the autopilot plays -----------------------------------------------------------------

constexpr std::int64_t kFirstTapFrame = 10;  // frames after the run scene appears
constexpr std::int64_t kTapAgainAfter = 90;  // if the run has not started by then
using runner_tuning::kDropSpeed;

int LaneOf(game::SIDE side) {
    return static_cast<int>(side) - 1;
}

}  // namespace

void Autopilot::Press(eng::Engine& engine, eng::KeyCode key) {
    engine.input().KeyDown(key);
    held_.push_back(key);
    ++decisions_;
}

bool Autopilot::FindRunner(eng::Engine& engine) {
    if (player_ && controller_) return true;
    eng::GameObject* player = engine.FindWithTag("Player");
    auto* controller = player ? player->GetComponent<game::PlayerControllerV2>() : nullptr;
    if (!controller) return false;
    // A new run scene: what was learned about the last one's tiles is stale.
    player_ = player;
    controller_ = controller;
    sceneFrame_ = 0;
    lastTap_ = -kTapAgainAfter;
    scan_.Reset();
    return true;
}

void Autopilot::Play(eng::Engine& engine) {
    eng::InputState& in = engine.input();
    for (eng::KeyCode key : held_) in.KeyUp(key);
    held_.clear();
    if (mouseHeld_) {
        in.MouseUp(in.mousePosition());
        mouseHeld_ = false;
    }
    if (!player_) controller_ = nullptr;
    if (!FindRunner(engine)) return;
    ++sceneFrame_;

    if (!controller_->isGameOn) {
        // The whole screen is the start control: a tap in the middle starts the run.
        if (sceneFrame_ >= kFirstTapFrame && sceneFrame_ - lastTap_ >= kTapAgainAfter) {
            in.MouseDown(engine.ui().screenSize * 0.5f);
            mouseHeld_ = true;
            lastTap_ = sceneFrame_;
            ++decisions_;
        }
        return;
    }
    if (!controller_->enabled()) return;  // paused: the runner does not move

    RunnerState runner;
    eng::Vector3 p = player_->transform().position();
    runner.x = p.x;
    runner.y = p.y;
    runner.z = p.z;
    runner.vy = controller_->velocity.y;
    // Just after a jump the feet still touch the ground for a frame (longer at a low frame
    // rate): a runner on its way up is in its flight.
    runner.grounded = controller_->isGrounded && controller_->velocity.y <= 0;
    runner.sliding = controller_->isSliding;
    runner.gliding = controller_->onGlider;
    // The glider's countdown on the HUD says when the flight ends.
    if (game::PowerUpManager* power = game::PowerUpManager::Instance.get();
        power && power->gliderSliderOn && power->gliderPowerUpSlider)
        runner.glideLeft = power->gliderPowerUpSlider->value();
    runner.running = true;
    runner.lane = LaneOf(controller_->m_Side);
    runner.speed = controller_->forwardSpeed;
    runner.gravity = controller_->gravity;
    runner.jumpHeight = controller_->jumpHeight;
    runner.rollTime = controller_->RollTime();
    if (controller_->isSliding && !wasSliding_) rollStarted_ = engine.time();
    wasSliding_ = controller_->isSliding;
    if (runner.sliding)
        runner.rollLeft = std::max(0.0f, runner.rollTime - static_cast<float>(engine.time() - rollStarted_));
    runner.laneSpacing = controller_->xValue;
    // The next frame is taken to last as long as the last one did.
    if (engine.deltaTime() > 0) runner.frameTime = engine.deltaTime();
    if (eng::CharacterController* cc = controller_->playerController) {
        runner.radius = cc->radius;
        runner.height = controller_->ColHeight > 0 ? controller_->ColHeight : cc->height;
    }
    if (!scan_.Scan(runner)) return;
    Decision d;
    if (wasGliding_ && !runner.gliding && !runner.grounded) {
        // A flight has just ended, high above the track: a roll drops the runner at once (what the
        // plan during the flight expected), unless falling freely is the way through.
        RunnerState dropping = runner;
        dropping.vy = kDropSpeed;
        // The roll's own time runs from now: it must not run out under a gate ahead.
        dropping.sliding = true;
        dropping.rollLeft = runner.rollTime;
        d = planner_.Plan(dropping, scan_.hazards(), scan_.coins());
        d.roll = true;
        if (planner_.trapped()) d = planner_.Plan(runner, scan_.hazards(), scan_.coins());
    } else {
        d = planner_.Plan(runner, scan_.hazards(), scan_.coins());
    }
    wasGliding_ = runner.gliding;
    Steer(engine, runner, d.lane);
    // Just after a jump the feet still touch the ground for a frame and the plan says "jump"
    // again; a runner already on its way up has jumped.
    if (d.jump && runner.vy <= 0)
        Press(engine, game::Controls::KeyFor(game::Action::Jump, alternate_ ? 0 : 1));
    if (d.roll) Press(engine, game::Controls::KeyFor(game::Action::Roll, alternate_ ? 0 : 1));
    alternate_ = !alternate_;
}

void Autopilot::Steer(eng::Engine& engine, const RunnerState& runner, int want) {
    // One lane per press; a second press on the next frame goes on to the far lane.
    if (want < runner.lane) Press(engine, game::Controls::KeyFor(game::Action::Left, alternate_ ? 0 : 1));
    if (want > runner.lane) Press(engine, game::Controls::KeyFor(game::Action::Right, alternate_ ? 0 : 1));
}

}  // namespace content
