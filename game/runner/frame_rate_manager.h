#pragma once
// Holds the frame loop to a steady rate: at the end of each frame it sleeps until shortly before
// the next deadline, then spins the rest for precision. How shortly is measured: the 99th
// percentile of how late this machine's sleeps wake (1 to 10 ms; 10 until it has measured).
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/system/oversleep_meter.h"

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
    // The margin left to the spin before the next deadline, in seconds.
    double SpinMargin() const { return oversleep_.Margin(); }

private:
    eng::Coroutine WaitForNextFrame();

    eng::OversleepMeter oversleep_;
};

}  // namespace game
