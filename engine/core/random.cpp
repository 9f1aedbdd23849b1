/*
 * Turns one seed into a repeatable stream: every draw comes from NextU32 and advances the same
 * two-word state, so an extra draw anywhere shifts all later results. Random's static calls share
 * the current World's source.
 */
#include "engine/core/random.h"

#include "engine/core/world.h"

namespace eng {

static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void RandomSource::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // SplitMix advances x, so the two words always differ; both being zero would leave the
    // generator stuck at zero.
    s_[0] = SplitMix(x);
    s_[1] = SplitMix(x);
}

std::uint32_t RandomSource::NextU32() {
    // xoroshiro128+
    std::uint64_t s0 = s_[0], s1 = s_[1];
    std::uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    s_[1] = (s1 << 37) | (s1 >> 27);
    return static_cast<std::uint32_t>(result >> 32);
}

int RandomSource::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, since hi - lo can overflow an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Scales instead of taking a remainder: for Range(0, 6), a draw of 2^31 gives 3 and the
    // largest draw gives 5.
    return static_cast<int>(lo +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

float RandomSource::Range(float lo, float hi) {
    // 2^24 + 1 evenly spaced points, both ends included.
    double t = static_cast<double>(NextU32() >> 8) / static_cast<double>((1u << 24) - 1);
    if (t > 1.0) t = 1.0;
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * t);
}

void Random::InitState(std::uint64_t seed) {
    World::Current().random().Seed(seed);
}
int Random::Range(int lo, int hi) {
    return World::Current().random().Range(lo, hi);
}
float Random::Range(float lo, float hi) {
    return World::Current().random().Range(lo, hi);
}
float Random::value() {
    return World::Current().random().Value();
}

}  // namespace eng
