#include "engine/system/step_rounder.h"

#include <cmath>

namespace eng {

double StepRounder::Next(double seconds) {
    const double wall = seconds > 0 ? seconds * kTicksPerSecond : 0;
    owed_ += wall;
    // Far from the average (the first frames, a hitch, a new refresh rate) the average starts over.
    if (steady_ < 0 || std::fabs(wall - average_) > 4 * kSlackTicks)
        average_ = wall;
    else
        average_ += (wall - average_) / 16;
    if (steady_ < 0 || std::fabs(owed_ - static_cast<double>(steady_)) > kSlackTicks) {
        // Off the beat (a slow frame, or the steady length drifting from the wall's): this frame
        // plays what is owed, and the frames after it the recent average.
        ticks_ = std::llround(owed_ > 0 ? owed_ : 0);
        steady_ = std::llround(average_);
    } else {
        ticks_ = steady_;
    }
    owed_ -= static_cast<double>(ticks_);
    return static_cast<double>(ticks_) / kTicksPerSecond;
}

}  // namespace eng
