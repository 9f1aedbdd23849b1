/*
 * Checks ad settings one by one and describes the first bad value in a sentence, changing nothing.
 */
#include "engine/ads/ad_settings.h"

#include <cmath>
#include <sstream>

namespace eng::ads {

namespace {

std::string Describe(const char* name, double value, const char* range) {
    std::ostringstream out;
    out << "ads setting " << name << " is " << value << ", expected " << range;
    return out.str();
}

bool IsRate(double v) {
    return std::isfinite(v) && v >= 0.0 && v <= 1.0;
}
bool IsDuration(double v) {
    // Infinity would pass the comparison alone, so the finite test rejects it; zero is accepted.
    return std::isfinite(v) && v >= 0.0;
}

}  // namespace

std::string AdSettings::Problem() const {
    // With fillRate 1.5 and adLength -1, only "ads setting fill rate is 1.5, expected a
    // probability from 0 to 1" is returned.
    if (!IsRate(fillRate)) return Describe("fill rate", fillRate, "a probability from 0 to 1");
    if (!IsRate(errorRate)) return Describe("error rate", errorRate, "a probability from 0 to 1");
    if (!IsDuration(loadLatency)) return Describe("load latency", loadLatency, "0 seconds or more");
    if (!IsDuration(adLength)) return Describe("ad length", adLength, "0 seconds or more");
    if (!std::isfinite(rewardAmount)) return Describe("reward amount", rewardAmount, "a finite number");
    return {};
}

}  // namespace eng::ads
