#pragma once
// Private to engine/.
// What rewarded and interstitial ads share: readiness, destroy, response info and the six ad events.
//
// Events are delivered on the network's thread. Each On... call adds one handler; handlers of an
// event run in the order they were added. A destroyed ad delivers nothing more: its pending load
// completion, reward and events are dropped and its handlers released.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_error.h"
#include "engine/ads/ad_types.h"

namespace eng::ads {

class AdNetwork;
struct AdState;

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // True while the ad is loaded and not yet shown (and not destroyed).
    bool CanShowAd() const;
    // Releases the ad; closes the overlay if this ad is on it, without a closed event.
    void Destroy();
    // None while loading, after a failed load and after Destroy.
    std::optional<ResponseInfo> GetResponseInfo() const;
    const std::string& GetAdUnitId() const;
    AdFormat GetFormat() const;

    void OnAdPaid(std::function<void(AdValue)> handler);
    void OnAdImpressionRecorded(std::function<void()> handler);
    void OnAdClicked(std::function<void()> handler);
    void OnAdFullScreenContentOpened(std::function<void()> handler);
    void OnAdFullScreenContentClosed(std::function<void()> handler);
    void OnAdFullScreenContentFailed(std::function<void(std::optional<AdError>)> handler);

protected:
    FullScreenAd(const std::shared_ptr<AdNetwork>& network, AdFormat format, std::string adUnitId);
    std::shared_ptr<AdNetwork> Network() const { return network_.lock(); }
    const std::shared_ptr<AdState>& State() const { return state_; }

private:
    void Subscribe(const std::function<void(AdState&)>& add);

    std::weak_ptr<AdNetwork> network_;  // an ad outliving its network is inert
    std::shared_ptr<AdState> state_;
};

}  // namespace eng::ads
