#include "render/sky_clouds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {

std::vector<uint8_t> SkyClouds::Build() {
    struct Blob {
        float u, v, su, sv;
    };
    // A fixed little generator: the same sky every run.
    uint32_t state = 0x2545F491u;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xFFFFFF) / float(0x1000000);
    };
    std::vector<Blob> blobs;
    const int clouds = 7;
    for (int c = 0; c < clouds; ++c) {
        float cu = (c + 0.2f + 0.6f * next()) / clouds;
        float cv = 0.1f + 0.3f * next();
        float width = 0.035f + 0.03f * next();
        int parts = 5 + static_cast<int>(next() * 4);
        for (int p = 0; p < parts; ++p) {
            float t = parts > 1 ? p / float(parts - 1) - 0.5f : 0.0f;
            float bu = cu + t * width * 2.2f + (next() - 0.5f) * width * 0.4f;
            float bv = cv + (0.5f - std::fabs(t)) * 0.05f + (next() - 0.5f) * 0.02f;
            float r = width * (0.45f + 0.35f * (1 - 2 * std::fabs(t)) + 0.15f * next());
            blobs.push_back({bu, bv, r, r * 0.9f});
        }
    }
    std::vector<uint8_t> out(static_cast<size_t>(kWidth) * kHeight, 0);
    for (int y = 0; y < kHeight; ++y) {
        float v = (y + 0.5f) / kHeight;
        for (int x = 0; x < kWidth; ++x) {
            float u = (x + 0.5f) / kWidth;
            float sum = 0;
            for (const Blob& b : blobs) {
                float du = u - b.u;
                du -= std::round(du);  // the panorama wraps round the horizon
                float dv = v - b.v;
                sum += std::exp(-(du * du) / (b.su * b.su) - (dv * dv) / (b.sv * b.sv));
            }
            float a = std::clamp((sum - 0.35f) / 0.45f, 0.0f, 1.0f);
            a = a * a * (3 - 2 * a);
            out[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    }
    return out;
}

}  // namespace render
