#pragma once
// The one seedable random source; the same seed replays a run exactly.
#include <cstdint>

namespace eng {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    // Uniform in [lo, hi); lo when hi <= lo.
    int Range(int lo, int hi);
    // Uniform in [lo, hi], both included.
    float Range(float lo, float hi);
    // Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::uint64_t s_[2];
};

struct Random {
    static void InitState(std::uint64_t seed);
    static int Range(int lo, int hi);
    static float Range(float lo, float hi);
    static float value();
};

}  // namespace eng
