#pragma once
// Dynamic resolution for the 3D view: when frames run long, the scene is drawn at a lower
// internal resolution (the UI stays at full size), and it climbs back when they run short again.
// Fed the frame intervals the host paces (the browser's requestAnimationFrame); gives the scale
// per axis, between the floor it is given and 1.
#include <array>
#include <cstddef>

namespace render {

class DynamicResolution {
public:
    static constexpr double kTargetInterval = 1.0 / 60;
    // Frames that run longer than this (a missed beat at 60 Hz) count as long.
    static constexpr double kLongInterval = kTargetInterval * 1.25;
    static constexpr std::size_t kWindow = 12;  // intervals whose median decides
    static constexpr float kStepDown = 0.8f;    // per axis: about two thirds of the pixels
    static constexpr float kStepUp = 1.1f;
    static constexpr int kSteadyFramesToClimb = 90;  // a second and a half at pace

    // The lowest scale allowed, per axis (1 keeps the full resolution always).
    void SetFloor(float floor);
    // One frame's interval in seconds; returns the scale for the next frame.
    float Update(double interval);
    float scale() const { return scale_; }
    float floor() const { return floor_; }

private:
    std::array<double, kWindow> intervals_{};
    std::size_t count_ = 0, next_ = 0;
    int steady_ = 0;
    int climbWait_ = kSteadyFramesToClimb;  // grows each time a climb has to be taken back
    bool justClimbed_ = false;
    float scale_ = 1, floor_ = 0.5f;
};

}  // namespace render
