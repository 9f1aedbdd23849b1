#pragma once
// Turns the wall clock's frame lengths into the lengths a frame plays: whole tenths of a
// millisecond, so a recorded run replays the same frames from a few characters a frame, and
// mostly the same length frame after frame, so a recording says it once for many frames. The
// time played keeps within kSlack of the wall clock's: past that, one frame makes up the rest.
#include <cstdint>

namespace eng {

class StepRounder {
public:
    static constexpr double kTicksPerSecond = 10000.0;  // a tick is a tenth of a millisecond
    static constexpr double kSlackTicks = 20;           // 2 ms

    // The length to play for a frame whose wall-clock length was `seconds`: ticks / 10000.
    double Next(double seconds);
    std::int64_t lastTicks() const { return ticks_; }

private:
    double owed_ = 0;     // wall time not yet played, in ticks
    double average_ = 0;  // the frames' recent wall lengths, in ticks
    std::int64_t steady_ = -1;
    std::int64_t ticks_ = 0;
};

}  // namespace eng
