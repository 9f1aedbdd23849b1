#pragma once
// A rewarded ad: watched to the end of its countdown, it grants a reward.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/ads/full_screen_ad.h"

namespace eng::ads {

class RewardedAd : public FullScreenAd {
public:
    // Called once on the network thread: the ad and no error on success; otherwise no ad and
    // usually an error (a staged outcome may give both or neither).
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;

    // Asks the process's network for an ad. The returned object is the ad being loaded; callers
    // may ignore it, or Destroy it to drop the pending completion.
    static std::shared_ptr<RewardedAd> Load(const std::string& adUnitId, const AdRequest& request,
                                            LoadCallback onLoaded);

    // Puts the ad on the overlay; onUserEarnedReward runs when its countdown ends. An ad that is
    // not loaded, already shown, or meets another ad on the screen raises full-screen failed.
    void Show(std::function<void(Reward)> onUserEarnedReward);

    void SetServerSideVerificationOptions(ServerSideVerificationOptions options);
    ServerSideVerificationOptions GetServerSideVerificationOptions() const;

private:
    RewardedAd(const std::shared_ptr<AdNetwork>& network, std::string adUnitId);
};

}  // namespace eng::ads
