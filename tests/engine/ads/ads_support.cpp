/*
 * Gets ads ready for the tests and turns their events into text lines. Both loaders share one
 * template that starts a load and then moves the network's time on by the latency. The recorder
 * keeps a reference to the caller's list, so that list must live as long as events can arrive.
 */
#include "ads_support.h"

namespace eng::ads::testing {

namespace {

template <class Ad>
std::shared_ptr<Ad> LoadNow(AdNetwork& network, const std::string& adUnitId) {
    std::shared_ptr<Ad> loaded;
    // The completion writes to a local by reference, so it has to run during the advance below,
    // before this function returns.
    Ad::Load(adUnitId, AdRequest{}, [&](std::shared_ptr<Ad> ad, std::optional<LoadAdError>) { loaded = ad; });
    network.AdvanceTo(network.Now() + network.GetSettings().loadLatency);
    return loaded;
}

}  // namespace

std::shared_ptr<RewardedAd> LoadRewardedNow(AdNetwork& network, const std::string& adUnitId) {
    return LoadNow<RewardedAd>(network, adUnitId);
}

std::shared_ptr<InterstitialAd> LoadInterstitialNow(AdNetwork& network, const std::string& adUnitId) {
    return LoadNow<InterstitialAd>(network, adUnitId);
}

void RecordEvents(FullScreenAd& ad, std::vector<std::string>& lines) {
    ad.OnAdPaid(
        [&lines](AdValue v) { lines.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode); });
    ad.OnAdImpressionRecorded([&lines] { lines.push_back("impression"); });
    ad.OnAdClicked([&lines] { lines.push_back("clicked"); });
    ad.OnAdFullScreenContentOpened([&lines] { lines.push_back("opened"); });
    ad.OnAdFullScreenContentClosed([&lines] { lines.push_back("closed"); });
    // An error is optional here; "none" marks a failure that came without one.
    ad.OnAdFullScreenContentFailed([&lines](std::optional<AdError> e) {
        lines.push_back("failed " + (e ? std::to_string(e->code) : std::string("none")));
    });
}

}  // namespace eng::ads::testing
