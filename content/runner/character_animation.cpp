#include "content/runner/character_animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/animator.h"
#include "game/audio/audio_manager.h"
#include "game/run/game_manager.h"
#include "game/run/game_state_manager.h"
#include "game/runner/player_controller_v2.h"

namespace content {

namespace {

constexpr float kPi = eng::Mathf::PI;
// The map whose runner treads ballast rather than asphalt.
const std::string kRailScene = "SceneTrain";

eng::Quaternion AboutX(float degrees) {
    return eng::Quaternion::Euler(degrees, 0, 0);
}
eng::Quaternion AboutZ(float degrees) {
    return eng::Quaternion::Euler(0, 0, degrees);
}

bool Active(const eng::GameObject* g) {
    return g && g->activeInHierarchy();
}

// The run stopped on an obstacle: the continue offer or the game-over panel is up.
bool Crashed() {
    if (game::GameStateManager::Instance().CurrentGameState != game::GameState::Paused) return false;
    game::GameManager* gm = game::GameManager::Instance.get();
    return gm && (Active(gm->continueMenu) || Active(gm->gameOverPanel));
}

float Approach(float from, float to, float maxStep) {
    return from + std::clamp(to - from, -maxStep, maxStep);
}

}  // namespace

const char* CharacterAnimation::PoseName(Pose pose) {
    switch (pose) {
        case Pose::Idle:
            return "Idle";
        case Pose::Run:
            return "Run";
        case Pose::Jump:
            return "Jump";
        case Pose::Roll:
            return "Roll";
        case Pose::Glide:
            return "Glide";
        case Pose::Crash:
            return "Crash";
    }
    return "Idle";
}

CharacterAnimation::Limbs CharacterAnimation::PoseLimbs(Pose pose, float phase, float idleTime) {
    Limbs l;
    switch (pose) {
        case Pose::Idle:
            // Standing, arms loose and breathing a little.
            l.spread = 5 + 2 * eng::Mathf::Sin(idleTime * 2);
            break;
        case Pose::Run: {
            const float s = eng::Mathf::Sin(phase);
            l.legL = kStrideDegrees * s;
            l.legR = -kStrideDegrees * s;
            l.armL = -kArmSwingShare * kStrideDegrees * s;
            l.armR = kArmSwingShare * kStrideDegrees * s;
            l.spread = 8;
            l.lean = 10;
            break;
        }
        case Pose::Jump:
            // One knee up, the other leg trailing, arms thrown up.
            l.legL = 55, l.legR = -20, l.armL = 140, l.armR = 115, l.spread = 20, l.lean = 5;
            break;
        case Pose::Roll:
            // Tucked: knees to the chest, arms round them, folded forward and low.
            l.legL = 100, l.legR = 95, l.armL = 75, l.armR = 70, l.spread = 12, l.lean = 50, l.drop = 0.45f;
            break;
        case Pose::Glide:
            // Hands up on the glider's bar, legs trailing.
            l.legL = -10, l.legR = -22, l.armL = 170, l.armR = 170, l.spread = 8, l.lean = 12;
            break;
        case Pose::Crash:
            // Knocked back: tipped over backwards, arms flung out.
            l.legL = 45, l.legR = 15, l.armL = 150, l.armR = 120, l.spread = 45, l.lean = -30, l.tilt = -22;
            break;
    }
    return l;
}

void CharacterAnimation::Awake() {
    animator_ = GetComponent<eng::Animator>();
    auto part = [&](const std::string& name, Part& out) {
        for (eng::Transform* c : transform().children())
            if (c->gameObject().name == name) {
                out = {c, c->localPosition(), c->localRotation()};
                return;
            }
    };
    part(kLegL, legL_);
    part(kLegR, legR_);
    part(kArmL, armL_);
    part(kArmR, armR_);
    part(kBody, body_);
    part(kHead, head_);
    if (legL_.transform && legR_.transform) {
        hips_ = (legL_.restPosition + legR_.restPosition) * 0.5f;
        hipHeight_ = std::max(hips_.y, 0.1f);
    }
}

float CharacterAnimation::StrideFrequency() const {
    float speed = ghost.on ? std::max(ghost.speed, 0.0f) : kReferenceSpeed;
    if (auto* runner = GetComponent<game::PlayerControllerV2>()) speed = std::max(runner->forwardSpeed, 0.0f);
    return kStridesPerSecond * std::pow(speed / kReferenceSpeed, kPaceExponent);
}

CharacterAnimation::Pose CharacterAnimation::CurrentPose() const {
    if (ghost.on) return ghost.pose;
    if (Crashed()) return Pose::Crash;
    if (!animator_) return Pose::Idle;
    const bool started = animator_->TriggerFrame("isGameStarted") >= 0 || animator_->GetBool("isGameStarted");
    if (!started) return Pose::Idle;
    // The glider raises its trigger every frame it flies (and leaves "isGrounded" as it was).
    const auto glider = animator_->TriggerFrame("OnGlider");
    if (glider >= 0 && eng::Time::frameCount() - glider <= 1) return Pose::Glide;
    if (animator_->GetBool("isSliding")) return Pose::Roll;
    if (animator_->GetBool("isGrounded")) return Pose::Run;
    return Pose::Jump;
}

void CharacterAnimation::LateUpdate() {
    const bool paused = game::GameStateManager::Instance().CurrentGameState == game::GameState::Paused;
    // Game time stands still in a pause; the figure still stands up from a crash for the
    // countdown, in real time.
    const float dt = paused ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
    if (ghost.on && paused && started_) return;
    Pose pose = CurrentPose();
    if (paused && pose != Pose::Crash) {
        // A pause holds the figure where it is; after a crash it stands up for the countdown,
        // and keeps standing up until the run goes on.
        if (target_ == Pose::Crash) standingUp_ = true;
        if (!standingUp_ && started_) return;
        pose = Pose::Idle;
    } else {
        standingUp_ = false;
    }
    target_ = pose;
    idleTime_ += dt;
    if (!paused) {
        const float before = phase_;
        phase_ = std::fmod(phase_ + 2 * kPi * StrideFrequency() * dt, 2 * kPi);
        // A foot comes down twice a cycle, where the legs pass: a footstep, on the road or on
        // the railway's ballast.
        const bool strike = phase_ < before || (before < kPi && phase_ >= kPi);
        if (strike && !ghost.on && pose == Pose::Run && weights_[static_cast<int>(Pose::Run)] > 0.5f)
            game::AudioManager::Play(eng::Engine::Current().activeScene().name == kRailScene ? "StepRail"
                                                                                             : "StepRoad");
    }

    // The target's weight rises while the others fall, all at one pace, so any change of
    // pose, even in the middle of another one, crosses over in kBlendSeconds.
    const float step = dt / kBlendSeconds;
    float sum = 0;
    for (int i = 0; i < kPoseCount; ++i) {
        const bool on = i == static_cast<int>(pose);
        weights_[i] = std::clamp(weights_[i] + (on ? step : -step), 0.0f, 1.0f);
        sum += weights_[i];
    }
    Limbs want;
    for (int i = 0; i < kPoseCount; ++i) {
        if (weights_[i] <= 0) continue;
        const float w = weights_[i] / sum;
        const Limbs l = PoseLimbs(static_cast<Pose>(i), phase_, idleTime_);
        want.legL += w * l.legL, want.legR += w * l.legR, want.armL += w * l.armL, want.armR += w * l.armR;
        want.spread += w * l.spread, want.lean += w * l.lean, want.tilt += w * l.tilt,
            want.drop += w * l.drop;
    }
    if (!started_) {
        limbs_ = want;
        started_ = true;
    } else {
        const float maxStep = std::min(kMaxDegreesPerSecond * dt, kMaxDegreesPerFrame);
        limbs_.legL = Approach(limbs_.legL, want.legL, maxStep);
        limbs_.legR = Approach(limbs_.legR, want.legR, maxStep);
        limbs_.armL = Approach(limbs_.armL, want.armL, maxStep);
        limbs_.armR = Approach(limbs_.armR, want.armR, maxStep);
        limbs_.spread = Approach(limbs_.spread, want.spread, maxStep);
        limbs_.lean = Approach(limbs_.lean, want.lean, maxStep);
        limbs_.tilt = Approach(limbs_.tilt, want.tilt, maxStep);
        limbs_.drop = want.drop;
    }
    Apply();
}

void CharacterAnimation::Apply() {
    // The figure turns about its feet (the object's origin), the upper body about the hips.
    const eng::Quaternion tilt = AboutX(limbs_.tilt);
    const eng::Quaternion lean = AboutX(limbs_.lean);
    const eng::Vector3 drop{0, -limbs_.drop * hipHeight_, 0};
    auto place = [&](Part& p, eng::Quaternion turn, bool upper) {
        if (!p.transform) return;
        eng::Vector3 pos = p.restPosition;
        eng::Quaternion rot = p.restRotation * turn;
        if (upper) {
            pos = hips_ + lean * (pos - hips_);
            rot = lean * rot;
        }
        p.transform->SetLocalPosition(tilt * (pos + drop));
        p.transform->SetLocalRotation(tilt * rot);
    };
    // Limbs hang down from their joints: a turn about x by a negative angle swings one forward.
    place(legL_, AboutX(-limbs_.legL), false);
    place(legR_, AboutX(-limbs_.legR), false);
    place(armL_, AboutX(-limbs_.armL) * AboutZ(-limbs_.spread), true);
    place(armR_, AboutX(-limbs_.armR) * AboutZ(limbs_.spread), true);
    place(body_, {}, true);
    place(head_, {}, true);
}

}  // namespace content
