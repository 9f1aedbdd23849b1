#pragma once
// Helpers for the ads tests: load an ad to readiness, and write down what an ad reports.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"

namespace eng::ads::testing {

// Loads an ad and advances the network until its completion has run; null when it did not fill.
std::shared_ptr<RewardedAd> LoadRewardedNow(AdNetwork& network, const std::string& adUnitId = "unit-reward");
std::shared_ptr<InterstitialAd> LoadInterstitialNow(AdNetwork& network,
                                                    const std::string& adUnitId = "unit-interstitial");

// Subscribes to all six events; each appends a line: "paid 10000 USD", "impression", "clicked",
// "opened", "closed", "failed <code>". Lines are written on the network thread and read by the
// test after AdvanceTo returns.
void RecordEvents(FullScreenAd& ad, std::vector<std::string>& lines);

}  // namespace eng::ads::testing
