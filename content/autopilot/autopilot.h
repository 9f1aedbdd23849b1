#pragma once
// A player program: looks ahead along the lanes and plays through the input layer only
// (key presses), exactly as a person at the keyboard would.
#include <cstdint>

namespace eng {
class Engine;
}

namespace content {

class Autopilot {
public:
    // Called once per frame before the engine runs the frame; presses keys for it.
    void Play(eng::Engine& engine);
    std::int64_t decisions() const { return decisions_; }

private:
    std::int64_t decisions_ = 0;
    int releaseKey_ = 0;  // a key pressed last frame, released this frame (eng::KeyCode)
};

}  // namespace content
