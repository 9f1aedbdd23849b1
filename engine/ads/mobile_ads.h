#pragma once
// The ads service's entry point. Loading works without it: the network initialises on first use.
#include <functional>

#include "engine/ads/ad_types.h"

namespace eng::ads {

class MobileAds {
public:
    // The completion runs once on the network thread at the next AdvanceTo.
    static void Initialize(std::function<void(InitializationStatus)> onInitialized);
};

}  // namespace eng::ads
