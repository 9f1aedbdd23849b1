/*
 * Implements a clock over the system's monotonic time, and a virtual one that moves only when
 * called.
 */
#include "engine/system/clock.h"

#include <chrono>
#include <thread>

namespace eng {

static double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SteadyClock::SteadyClock(bool pacedByHost) : start_(SteadySeconds()), pacedByHost_(pacedByHost) {}
double SteadyClock::Now() {
    return SteadySeconds() - start_;
}
void SteadyClock::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double VirtualClock::Now() {
    now_ += 1e-4;
    return now_;
}

void VirtualClock::FrameBegins(double dt) {
    frameStart_ += dt;
    // Time never goes back: a frame due at 1.016 lifts 1.005 to 1.016, but leaves 1.020, which
    // becomes the new frame start.
    if (now_ < frameStart_) now_ = frameStart_;
    frameStart_ = now_;
}

}  // namespace eng
