#pragma once
// Private to engine/.
// The network's record of one ad. Every field is guarded by the lock of the network that made it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_error.h"
#include "engine/ads/ad_types.h"

namespace eng::ads {

enum class AdStatus { Loading, Loaded, Failed, Shown, Destroyed };

struct AdState {
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId;  // fixed at creation, readable without the lock
    AdStatus status = AdStatus::Loading;
    std::optional<ResponseInfo> responseInfo;
    ServerSideVerificationOptions verification;
    std::function<void(Reward)> onReward;  // set by a show, spent by the countdown

    std::vector<std::function<void(AdValue)>> paid;
    std::vector<std::function<void()>> impressionRecorded;
    std::vector<std::function<void()>> clicked;
    std::vector<std::function<void()>> fullScreenOpened;
    std::vector<std::function<void()>> fullScreenClosed;
    std::vector<std::function<void(std::optional<AdError>)>> fullScreenFailed;
};

}  // namespace eng::ads
