#pragma once
// Which ad answered a load; the game logs its text form.
#include <string>

#include "engine/ads/ad_format.h"

namespace eng::ads {

struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName = "eng.ads.SimulatedAdapter";
    std::string adUnitId;
    AdFormat format = AdFormat::Rewarded;
    double loadLatency = 0;  // seconds

    const std::string& GetResponseId() const { return responseId; }
    const std::string& GetMediationAdapterClassName() const { return mediationAdapterClassName; }
    std::string ToString() const;
};

}  // namespace eng::ads
