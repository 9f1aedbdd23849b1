#include "engine/system/oversleep_meter.h"

#include <algorithm>

namespace eng {

void OversleepMeter::Add(double oversleep) {
    ring_[next_] = oversleep > 0 ? oversleep : 0;
    next_ = (next_ + 1) % kSamples;
    if (count_ < kSamples) ++count_;
    // Worked out again every few samples: the percentile moves slowly.
    if (count_ >= kWarmUp && (count_ < kSamples || next_ % 8 == 0)) Update();
}

void OversleepMeter::Update() {
    std::array<double, kSamples> sorted = ring_;
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(count_);
    // The sample at or above 99 % of the others.
    const std::size_t rank = (count_ * 99 + 99) / 100 - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank), end);
    margin_ = std::clamp(sorted[rank], kLeast, kMost);
}

}  // namespace eng
