#pragma once
// An interstitial ad: full screen between screens, no reward.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/ads/full_screen_ad.h"

namespace eng::ads {

class InterstitialAd : public FullScreenAd {
public:
    // As RewardedAd::LoadCallback.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;

    static std::shared_ptr<InterstitialAd> Load(const std::string& adUnitId, const AdRequest& request,
                                                LoadCallback onLoaded);

    // Puts the ad on the overlay; failures raise full-screen failed, as for a rewarded ad.
    void Show();

private:
    InterstitialAd(const std::shared_ptr<AdNetwork>& network, std::string adUnitId);
};

}  // namespace eng::ads
