#pragma once
// The state of the run in progress, as the headless runner's dump reports it.
#include <optional>
#include <string>

#include "engine/math/math.h"

namespace content {

// The runner's pose: what it is doing and the angles its parts are turned by, in degrees (legs
// and arms swing forward when positive, the arms spread sideways, the body leans forward, the
// figure tips forward about its feet; drop is the share of its hip height it is lowered by).
struct RunnerLimbs {
    std::string pose;  // "Idle", "Run", "Jump", "Roll", "Glide" or "Crash"
    float legL = 0, legR = 0, armL = 0, armR = 0, spread = 0, lean = 0, tilt = 0, drop = 0;
};

// The ghost, when the run has one: where it is, what it does, and how far the player leads it.
struct GhostSnapshot {
    eng::Vector3 position;
    std::string pose;
    double lead = 0;  // metres the player is ahead (behind when negative)
};

struct RunSnapshot {
    int score = 0;
    float multiplier = 5;
    bool stopWatchActive = false;
    int coins = 0;
    std::optional<eng::Vector3> player;  // world position of the object tagged "Player"
    std::string side = "Mid";            // the runner's lane: "Left", "Mid" or "Right"
    std::optional<RunnerLimbs> limbs;    // when the runner is animated
    // How far the crash shake can move the main camera's view from its place right now (world
    // units; the view is off its place by up to this much, and exactly on it at 0).
    float cameraShake = 0;
    std::string seed;    // the run's own seed (decimal: it may not fit a JSON number)
    bool daily = false;  // the run is the daily run (on its date's track)
    std::optional<GhostSnapshot> ghost;
};

// Empty outside a run scene (content::IsRunScene) of the current engine.
std::optional<RunSnapshot> SnapshotRun();

}  // namespace content
