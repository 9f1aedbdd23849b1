#pragma once
// Private to content/.
// The runner's tuning as the run scenes give it, in one place: the tile geometry, the autopilot
// and the runner template all read it from here, so they cannot quietly disagree.
#include <cmath>

#include "game/runner/player_controller_v2.h"

namespace content::runner_tuning {

// Sideways distance between lane centres (the runner's xValue).
inline constexpr float kLaneSpacing = 2.5f;
// A roll lasts this long (the runner's slideDuration); it stays low for RollTime of it.
inline constexpr float kSlideDuration = 1.0f;
inline constexpr float kRollTime = kSlideDuration - game::PlayerControllerV2::kRollLead;
// The runner's own defaults, which the scenes keep.
inline constexpr float kSpeed = game::PlayerControllerV2::kDefaultForwardSpeed;
inline constexpr float kJumpHeight = game::PlayerControllerV2::kDefaultJumpHeight;
inline constexpr float kGravity = -game::PlayerControllerV2::kDefaultGravity;  // downwards, > 0
// A roll in the air drops the runner this fast (PlayerControllerV2's fast drop to the ground).
inline constexpr float kDropSpeed = -10;

// Feet this close above the ground find it at the runner's next look (its ground probe).
inline constexpr float kGroundReach = game::PlayerControllerV2::kGroundProbeRadius;

// The upward speed a jump starts with, as the runner computes it.
inline float JumpSpeed() {
    return std::sqrt(2 * kGravity * kJumpHeight);
}

}  // namespace content::runner_tuning
