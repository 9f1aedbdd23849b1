#pragma once
// How late this machine's sleeps wake: the 99th percentile of the last oversleeps, so frame
// pacing can sleep until just that long before a deadline and spin only the rest.
#include <array>
#include <cstddef>

namespace eng {

class OversleepMeter {
public:
    static constexpr double kLeast = 0.001;  // the margin never drops below 1 ms
    static constexpr double kMost = 0.010;   // nor rises above 10 ms, the margin before any sample
    static constexpr std::size_t kSamples = 128;
    static constexpr std::size_t kWarmUp = 16;  // samples before the measured margin counts

    // One sleep's wake-up time past what it asked for, in seconds.
    void Add(double oversleep);
    // The margin to leave before a deadline, in seconds.
    double Margin() const { return margin_; }
    std::size_t samples() const { return count_; }

private:
    void Update();

    std::array<double, kSamples> ring_{};
    std::size_t next_ = 0, count_ = 0;
    double margin_ = kMost;
};

}  // namespace eng
