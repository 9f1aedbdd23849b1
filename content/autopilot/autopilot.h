#pragma once
// A player program: looks ahead along the lanes and plays through the input layer only
// (key presses and a tap to start), exactly as a person at the keyboard would.
#include <cstdint>
#include <vector>

#include "content/autopilot/lane_planner.h"
#include "content/autopilot/track_scan.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game {
class PlayerControllerV2;
}

namespace content {

class Autopilot {
public:
    // Called once per frame before the engine runs the frame; presses keys for it.
    void Play(eng::Engine& engine);
    std::int64_t decisions() const { return decisions_; }
    // What it saw and planned in the last frame (for tests and the demo).
    const LanePlanner& planner() const { return planner_; }
    const TrackScan& scan() const { return scan_; }

private:
    void Press(eng::Engine& engine, eng::KeyCode key);
    bool FindRunner(eng::Engine& engine);
    void Steer(eng::Engine& engine, const RunnerState& runner, int want);

    std::int64_t decisions_ = 0;
    std::vector<eng::KeyCode> held_;  // pressed last frame, released this frame
    bool mouseHeld_ = false;
    eng::Ref<eng::GameObject> player_;
    game::PlayerControllerV2* controller_ = nullptr;
    std::int64_t sceneFrame_ = 0;  // frames since the runner appeared
    std::int64_t lastTap_ = -1000;
    bool wasGliding_ = false;
    bool wasSliding_ = false;
    double rollStarted_ = 0;  // game time the roll under way began
    bool alternate_ = false;  // takes turns between the two keys of a direction
    TrackScan scan_;
    LanePlanner planner_;
};

}  // namespace content
