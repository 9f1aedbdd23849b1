/*
 * Builds the one-line text form of a load's response info, with its latency turned from seconds to
 * whole milliseconds.
 */
#include "engine/ads/ad_types.h"

#include <cmath>

namespace eng::ads {

std::string ResponseInfo::ToString() const {
    const char* formatName = format == AdFormat::Rewarded ? "Rewarded" : "Interstitial";
    // Rounds to the nearest millisecond, so 0.2504 s prints as 250.
    long long millis = std::llround(loadLatency * 1000.0);
    return "{ \"Response ID\": \"" + responseId + "\", \"Mediation Adapter Class Name\": \"" +
           mediationAdapterClassName + "\", \"Ad Unit ID\": \"" + adUnitId + "\", \"Format\": \"" +
           formatName + "\", \"Latency Millis\": " + std::to_string(millis) + " }";
}

}  // namespace eng::ads
