/*
 * Loads rewarded ads through the current network, then shows them and keeps their verification
 * options through the network each ad was made with. Everything is keyed by the ad's state, and
 * calls made after that network is gone do nothing or give defaults.
 */
#include "engine/ads/rewarded_ad.h"

#include "engine/ads/ad_network.h"

namespace eng::ads {

RewardedAd::RewardedAd(const std::shared_ptr<AdNetwork>& network, std::string adUnitId)
    : FullScreenAd(network, AdFormat::Rewarded, std::move(adUnitId)) {}

std::shared_ptr<RewardedAd> RewardedAd::Load(const std::string& adUnitId, const AdRequest& request,
                                             LoadCallback onLoaded) {
    auto net = AdNetwork::Current();
    std::shared_ptr<RewardedAd> ad(new RewardedAd(net, adUnitId));
    // Holding the ad in the completion keeps it alive while the load is pending, whether or not
    // the caller keeps the result.
    net->StartLoad(ad->State(), request,
                   [ad, done = std::move(onLoaded)](bool withAd, std::optional<LoadAdError> error) {
                       // The ad depends on withAd alone and the error is passed on as it came, so
                       // a callback must check both; an empty callback is skipped.
                       if (done) done(withAd ? ad : nullptr, std::move(error));
                   });
    return ad;
}

void RewardedAd::Show(std::function<void(Reward)> onUserEarnedReward) {
    if (auto net = Network()) net->Show(State(), std::move(onUserEarnedReward));
}

void RewardedAd::SetServerSideVerificationOptions(ServerSideVerificationOptions options) {
    if (auto net = Network()) net->SetVerification(*State(), std::move(options));
}

ServerSideVerificationOptions RewardedAd::GetServerSideVerificationOptions() const {
    auto net = Network();
    return net ? net->VerificationOf(*State()) : ServerSideVerificationOptions{};
}

}  // namespace eng::ads
