#include "render/dynamic_resolution.h"

#include <algorithm>

namespace render {

void DynamicResolution::SetFloor(float floor) {
    floor_ = std::clamp(floor, 0.05f, 1.0f);
    scale_ = std::max(scale_, floor_);
}

float DynamicResolution::Update(double interval) {
    intervals_[next_] = interval;
    next_ = (next_ + 1) % kWindow;
    if (count_ < kWindow) ++count_;
    if (count_ < kWindow) return scale_;  // a fresh start or a fresh scale: wait for a full window

    std::array<double, kWindow> sorted = intervals_;
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    const double median = sorted[kWindow / 2];
    if (median > kLongInterval) {
        if (scale_ > floor_) {
            // A climb that did not hold waits twice as long before the next one.
            if (justClimbed_) climbWait_ = std::min(climbWait_ * 2, kSteadyFramesToClimb * 16);
            scale_ = std::max(floor_, scale_ * kStepDown);
            count_ = 0;  // judge the new scale by its own frames
        }
        steady_ = 0;
        justClimbed_ = false;
        return scale_;
    }
    if (++steady_ >= climbWait_ && scale_ < 1) {
        scale_ = std::min(1.0f, scale_ * kStepUp);
        steady_ = 0;
        count_ = 0;
        justClimbed_ = true;
    } else if (steady_ >= kSteadyFramesToClimb) {
        justClimbed_ = false;  // the last climb held
    }
    return scale_;
}

}  // namespace render
