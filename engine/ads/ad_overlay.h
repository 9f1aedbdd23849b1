#pragma once
// What the full-screen ad overlay shows right now; a copy taken under the network's lock.
#include <string>

#include "engine/ads/ad_types.h"

namespace eng::ads {

struct AdOverlay {
    bool showing = false;
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId;
    std::string title;
    double secondsLeft = 0;    // until the reward and the close control
    int countdownSeconds = 0;  // secondsLeft rounded up, as the countdown displays it
    bool closeAvailable = false;
};

}  // namespace eng::ads
