#pragma once
// Private to render/.
// A small panorama of soft clouds, made once at start-up: u goes once round the horizon (and
// wraps), v is the height of the view direction (0 at the horizon, 1 straight up).
#include <cstdint>
#include <vector>

namespace render {

struct SkyClouds {
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 128;
    // kWidth * kHeight coverage values, row 0 at the horizon.
    static std::vector<uint8_t> Build();
};

}  // namespace render
