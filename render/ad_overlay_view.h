#pragma once
// The simulated full-screen ad as the player sees it: a panel over everything with the ad's
// title, a countdown in the corner that turns into a close button, and a "Learn more" button.
#include "engine/ads/ad_network.h"
#include "engine/ads/ad_overlay.h"
#include "render/draw_list.h"

namespace render {

struct AdOverlayView {
    enum class Hit { None, Close, Ad };
    struct Box {
        float x = 0, y = 0, width = 0, height = 0;
        bool Contains(float px, float py) const {
            return px >= x && px <= x + width && py >= y && py <= y + height;
        }
    };

    // Places, in the UI's pixels (origin bottom-left) for a screen of width x height.
    static Box CloseBox(float width, float height);
    static Box AdBox(float width, float height);

    // Appends the overlay's UI items on top of the list's own; nothing when no ad shows.
    static void Draw(const eng::ads::AdOverlay& overlay, const eng::ads::AdOverlayPalette& palette,
                     float width, float height, DrawList& list);
    // What a press at (x, y) means; the close control counts only once it is available.
    static Hit HitTest(const eng::ads::AdOverlay& overlay, float width, float height, float x, float y);
    // A release at (x, y) of a press that began on the showing ad: closes it or opens it, as its
    // place says. Every platform's pointer goes through here.
    static void Release(eng::ads::AdNetwork& ads, float width, float height, float x, float y);
};

}  // namespace render
