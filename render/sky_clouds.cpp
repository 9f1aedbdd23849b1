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
    // Each cloud is a cluster of round puffs, biggest in the middle, sized in degrees of the
    // view. A degree is 1/360 of u but about 1/57 of v (v is the direction's height), so
    // puffs are much taller in v than wide in u.
    constexpr float kDegU = 1.0f / 360, kDegV = 1.0f / 57.3f;
    std::vector<Blob> blobs;
    const int clouds = 10;
    for (int c = 0; c < clouds; ++c) {
        float cu = (c + 0.15f + 0.7f * next()) / clouds;
        float elevation = 6 + 18 * next();
        float cv = std::sin(elevation / 57.3f);
        float puff = 1.4f + 1.2f * next();  // degrees
        int parts = 4 + static_cast<int>(next() * 4);
        for (int p = 0; p < parts; ++p) {
            float t = p / float(parts - 1) - 0.5f;
            float r = puff * (0.6f + 0.8f * (0.5f - std::fabs(t)) + 0.25f * next());
            float bu = cu + (t * puff * 2.2f * parts * 0.5f + (next() - 0.5f) * puff * 0.4f) * kDegU;
            float bv = cv + (r * 0.6f * (0.5f - std::fabs(t)) + (next() - 0.5f) * 0.3f) * kDegV;
            blobs.push_back({bu, bv, r * kDegU, r * kDegV * 0.8f});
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
                float e = -(du * du) / (b.su * b.su) - (dv * dv) / (b.sv * b.sv);
                if (e > -12.0f) sum += std::exp(e);  // farther puffs add nothing visible
            }
            float a = std::clamp((sum - 0.35f) / 0.45f, 0.0f, 1.0f);
            a = a * a * (3 - 2 * a);
            out[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    }
    return out;
}

}  // namespace render
