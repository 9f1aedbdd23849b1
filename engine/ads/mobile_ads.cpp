/*
 * Passes the initialise request and its completion to the current network.
 */
#include "engine/ads/mobile_ads.h"

#include "engine/ads/ad_network.h"

namespace eng::ads {

void MobileAds::Initialize(std::function<void(InitializationStatus)> onInitialized) {
    AdNetwork::Current()->Initialize(std::move(onInitialized));
}

}  // namespace eng::ads
