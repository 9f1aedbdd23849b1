#pragma once
// Private to content/.
// Poses a character's parts from its Animator's parameters: a run cycle paced by the runner's
// speed, a jump, a tucked roll, a glide and a crash, each blended in over a few frames.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace content {

class CharacterAnimation : public eng::Behaviour {
public:
    enum class Pose { Idle, Run, Jump, Roll, Glide, Crash };
    static constexpr int kPoseCount = 6;

    // The angles the parts are turned by, in degrees. Legs and arms swing forward when positive
    // (about the hip and the shoulder), the arms also spread out sideways; the upper body leans
    // forward about the hips and the whole figure tips forward about the feet; drop lowers the
    // figure by a share of its hip height.
    struct Limbs {
        float legL = 0, legR = 0, armL = 0, armR = 0, spread = 0, lean = 0, tilt = 0, drop = 0;
    };

    // ---- Values at the top ----
    // A stride swings a leg this far either way; the arms swing a little less, against the legs.
    static constexpr float kStrideDegrees = 38;
    static constexpr float kArmSwingShare = 0.8f;
    // Run cycles per second at the reference speed; faster runs step quicker, and a little longer
    // (the pace grows slower than the speed, as a real runner's does).
    static constexpr float kStridesPerSecond = 1.6f;
    static constexpr float kReferenceSpeed = 14;
    static constexpr float kPaceExponent = 0.75f;
    // A change of pose blends in over this long: a few frames, so nothing pops.
    static constexpr float kBlendSeconds = 0.2f;
    // And no part ever turns faster than this, so even the largest change stays smooth.
    static constexpr float kMaxDegreesPerSecond = 800;
    static constexpr float kMaxDegreesPerFrame = 13;

    // Names of the parts, children of the animated object.
    static inline const std::string kLegL = "LegL", kLegR = "LegR", kArmL = "ArmL", kArmR = "ArmR",
                                    kBody = "Body", kHead = "Head";

    // A figure that shows another run (a ghost): its pose and pace are set from outside, it makes
    // no sound, and it holds still while the player's run is paused.
    struct Ghost {
        bool on = false;
        Pose pose = Pose::Idle;
        float speed = kReferenceSpeed;
    };
    Ghost ghost;

    void Awake() override;
    void LateUpdate() override;

    // What the character is doing now, as the parameters say.
    Pose target() const { return target_; }
    const Limbs& limbs() const { return limbs_; }
    // Run cycles per second at the runner's current speed.
    float StrideFrequency() const;
    static const char* PoseName(Pose pose);
    // The angles of one pose at a point of the run cycle (phase in radians) and of idle time.
    static Limbs PoseLimbs(Pose pose, float phase, float idleTime);

private:
    struct Part {
        eng::Transform* transform = nullptr;
        eng::Vector3 restPosition{};
        eng::Quaternion restRotation{};
    };
    Pose CurrentPose() const;
    void Apply();

    eng::Animator* animator_ = nullptr;
    Part legL_, legR_, armL_, armR_, body_, head_;
    eng::Vector3 hips_{};
    float hipHeight_ = 1;
    std::array<float, kPoseCount> weights_{1, 0, 0, 0, 0, 0};
    Pose target_ = Pose::Idle;
    Limbs limbs_{};
    float phase_ = 0, idleTime_ = 0;
    bool started_ = false;
    bool standingUp_ = false;  // from a crash, during the countdown
};

}  // namespace content
