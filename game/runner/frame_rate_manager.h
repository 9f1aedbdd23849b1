#pragma once
// Holds the frame loop to a steady rate: at the end of each frame it sleeps until 10 ms before
// the next deadline, then spins the rest for precision.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace game {

class FrameRateManager : public eng::Behaviour {
public:
    // The engine's own cap, set high so that only the pacing below limits.
    int MaxRate = 9999;
    float TargetFrameRate = 60;
    // Deadline of the current frame, in real seconds since start-up. Kept in double so a long
    // session does not lose millisecond precision.
    double currentFrameTime = 0;

    void Awake() override;

private:
    eng::Coroutine WaitForNextFrame();
};

}  // namespace game
