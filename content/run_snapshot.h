#pragma once
// The state of the run in progress, as the headless runner's dump reports it.
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace content {

struct RunSnapshot {
    int score = 0;
    float multiplier = 5;
    bool stopWatchActive = false;
    int coins = 0;
    std::optional<eng::Vector3> player;  // world position of the object tagged "Player"
    std::string side = "Mid";            // the runner's lane: "Left", "Mid" or "Right"
};

// Empty outside a run scene (content::IsRunScene) of the current engine.
std::optional<RunSnapshot> SnapshotRun();

}  // namespace content
