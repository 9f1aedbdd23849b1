/*
 * Starts interstitial loads on the current network and hands shows to the network the ad was made
 * with. Load ties a new ad, its state and the caller's callback together in one completion.
 */
#include "engine/ads/interstitial_ad.h"

#include "engine/ads/ad_network.h"

namespace eng::ads {

InterstitialAd::InterstitialAd(const std::shared_ptr<AdNetwork>& network, std::string adUnitId)
    : FullScreenAd(network, AdFormat::Interstitial, std::move(adUnitId)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                                                     LoadCallback onLoaded) {
    auto net = AdNetwork::Current();
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(net, adUnitId));
    // The completion captures the ad, so the ad lives as long as the completion does, even if the
    // caller ignores the returned pointer.
    net->StartLoad(ad->State(), request,
                   [ad, done = std::move(onLoaded)](bool withAd, std::optional<LoadAdError> error) {
                       if (done) done(withAd ? ad : nullptr, std::move(error));
                   });
    return ad;
}

void InterstitialAd::Show() {
    // An interstitial has no reward, hence the null reward callback.
    if (auto net = Network()) net->Show(State(), nullptr);
}

}  // namespace eng::ads
