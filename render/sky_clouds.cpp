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
    // Each pixel sums its puffs in the order above. A puff adds nothing visible beyond e < -12,
    // where |du| > su * sqrt(12) or |dv| > sv * sqrt(12): it is only visited over the columns and
    // rows inside that box (a pixel or two wider, the test below still decides), so the sky is
    // made in a few million steps instead of a hundred million.
    std::vector<float> sum(static_cast<size_t>(kWidth) * kHeight, 0.0f);
    const float reach = std::sqrt(12.0f);
    for (const Blob& b : blobs) {
        const int y0 = std::max(0, static_cast<int>(std::floor((b.v - b.sv * reach) * kHeight)) - 1);
        const int y1 = std::min(kHeight - 1, static_cast<int>(std::ceil((b.v + b.sv * reach) * kHeight)) + 1);
        const int halfW = std::min((kWidth - 1) / 2, static_cast<int>(std::ceil(b.su * reach * kWidth)) + 2);
        const int xc = static_cast<int>(std::floor(b.u * kWidth));
        for (int y = y0; y <= y1; ++y) {
            const float v = (y + 0.5f) / kHeight;
            for (int i = xc - halfW; i <= xc + halfW; ++i) {
                const int x = ((i % kWidth) + kWidth) % kWidth;
                const float u = (x + 0.5f) / kWidth;
                float du = u - b.u;
                du -= std::round(du);  // the panorama wraps round the horizon
                const float dv = v - b.v;
                const float e = -(du * du) / (b.su * b.su) - (dv * dv) / (b.sv * b.sv);
                if (e > -12.0f) sum[static_cast<size_t>(y) * kWidth + x] += std::exp(e);
            }
        }
    }
    std::vector<uint8_t> out(sum.size(), 0);
    for (size_t k = 0; k < sum.size(); ++k) {
        float a = std::clamp((sum[k] - 0.35f) / 0.45f, 0.0f, 1.0f);
        a = a * a * (3 - 2 * a);
        out[k] = static_cast<uint8_t>(a * 255 + 0.5f);
    }
    return out;
}

}  // namespace render
