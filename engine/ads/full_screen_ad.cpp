/*
 * Turns calls on an ad object into calls on the network, passing along the state block that stands
 * for the ad. The network is held weakly and locked for each call: once it is gone, queries answer
 * false or none, and destroying or subscribing does nothing. The ad unit id and format are read
 * straight from the state, so they still answer then.
 */
#include "engine/ads/full_screen_ad.h"

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_state.h"

namespace eng::ads {

FullScreenAd::FullScreenAd(const std::shared_ptr<AdNetwork>& network, AdFormat format, std::string adUnitId)
    : network_(network), state_(std::make_shared<AdState>()) {
    state_->format = format;
    state_->adUnitId = std::move(adUnitId);
}

bool FullScreenAd::CanShowAd() const {
    auto net = network_.lock();
    return net && net->CanShow(*state_);
}

void FullScreenAd::Destroy() {
    if (auto net = network_.lock()) net->Destroy(*state_);
}

std::optional<ResponseInfo> FullScreenAd::GetResponseInfo() const {
    auto net = network_.lock();
    return net ? net->ResponseInfoOf(*state_) : std::nullopt;
}

const std::string& FullScreenAd::GetAdUnitId() const {
    return state_->adUnitId;
}

AdFormat FullScreenAd::GetFormat() const {
    return state_->format;
}

// Common path of the On... methods: each supplies a small function that appends to its own handler
// list, and the network is given that function with the state. Without a network the handler is
// dropped.
void FullScreenAd::Subscribe(const std::function<void(AdState&)>& add) {
    if (auto net = network_.lock()) net->AddHandler(*state_, add);
}

void FullScreenAd::OnAdPaid(std::function<void(AdValue)> handler) {
    // The lambda holds the handler by reference, so it is valid only until this call returns and
    // must not be stored.
    Subscribe([&](AdState& s) { s.paid.push_back(std::move(handler)); });
}

void FullScreenAd::OnAdImpressionRecorded(std::function<void()> handler) {
    Subscribe([&](AdState& s) { s.impressionRecorded.push_back(std::move(handler)); });
}

void FullScreenAd::OnAdClicked(std::function<void()> handler) {
    Subscribe([&](AdState& s) { s.clicked.push_back(std::move(handler)); });
}

void FullScreenAd::OnAdFullScreenContentOpened(std::function<void()> handler) {
    Subscribe([&](AdState& s) { s.fullScreenOpened.push_back(std::move(handler)); });
}

void FullScreenAd::OnAdFullScreenContentClosed(std::function<void()> handler) {
    Subscribe([&](AdState& s) { s.fullScreenClosed.push_back(std::move(handler)); });
}

void FullScreenAd::OnAdFullScreenContentFailed(std::function<void(std::optional<AdError>)> handler) {
    Subscribe([&](AdState& s) { s.fullScreenFailed.push_back(std::move(handler)); });
}

}  // namespace eng::ads
