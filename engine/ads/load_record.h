#pragma once
// One load the network was asked for, kept so tests can see what the game requested.
#include <set>
#include <string>

#include "engine/ads/ad_format.h"

namespace eng::ads {

struct LoadRecord {
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId;
    std::set<std::string> keywords;
    double time = 0;  // network time of the request
};

}  // namespace eng::ads
