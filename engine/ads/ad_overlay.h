#pragma once
// What the full-screen ad overlay shows right now; a copy taken under the network's lock.
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/math/math.h"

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

// The overlay's colours, handed to whoever draws it by the game's theme.
struct AdOverlayPalette {
    Color shade;         // over the whole screen
    Color card;          // the ad itself
    Color accent;        // its heading and its "Learn more" button
    Color text;          // the title and the countdown
    Color dim;           // the note under the title
    Color dark;          // text on a light button
    Color closeReady;    // the close control once it can be pressed
    Color closeWaiting;  // the countdown's box before that
};

}  // namespace eng::ads
