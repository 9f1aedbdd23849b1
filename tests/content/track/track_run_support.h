#pragma once
// A real run scene played by the autopilot, in-process, with what a passability test looks at.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Engine;
}

namespace track_run {

struct RunReport {
    int frames = 0;
    bool started = false;
    int crashes = 0;       // the run paused by a crash (the state went to Paused)
    std::string crash;     // where and into what, for the first one
    int shifts = 0;        // floating-origin shifts seen
    float farthest = 0;    // the runner's greatest distance from the origin in the ground plane
    double travelled = 0;  // along the track, summed over the shifts
    int groundGaps = 0;    // physics steps with no ground under a grounded runner's feet
    int coins = 0;         // the run's coin count at the end
    int powerUps = 0;      // magnets, gliders and score multipliers taken
};

// Loads the scene with the seed and lets the autopilot play for the game time given, one frame
// of dt (1/60 s unless given) after another, stopping at the first crash. `eachFrame` sees the engine after
// each. `prepare` runs once the scene is built, before its first frame.
RunReport PlayWithAutopilot(const std::string& scene, std::uint64_t seed, double seconds,
                            const std::function<void(eng::Engine&)>& eachFrame = {},
                            const std::function<void(eng::Engine&)>& prepare = {}, double dt = 1.0 / 60);

// Before the first frame: lets the streamer draw only kinds a (in place of the start kind) and b,
// with all three instances of each, so that the two alternate.
void LimitKinds(eng::Engine& engine, int a, int b);

}  // namespace track_run
