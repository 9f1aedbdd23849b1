/*
 * Draws the simulated ad as UI items and turns a pointer release into a press on its controls.
 * Draw and HitTest take the control rectangles from the same CloseBox and AdBox, so what is seen
 * and what responds match as long as both get the same width and height. Nothing is stored here:
 * each call works from the overlay it is given, and Release reads it afresh from the network.
 */
#include "render/ad_overlay_view.h"

#include <algorithm>
#include <string>

#include "content/ui/ui_theme.h"

namespace render {

namespace {

// The game's palette; the ad's accent is the titles' gold.
constexpr Rgba kShade = ToRgba(content::ui::kAdShade);
constexpr Rgba kCard = ToRgba(content::ui::kAdCard);
constexpr Rgba kAccent = ToRgba(content::ui::kTitleColor);
constexpr Rgba kWhite = ToRgba(content::ui::kValueColor);
constexpr Rgba kDim = ToRgba(content::ui::kAdDim);
constexpr Rgba kDark = ToRgba(content::ui::kAdDark);
constexpr Rgba kCloseReady = ToRgba(content::ui::kAdCloseReady);
constexpr Rgba kCloseWaiting = ToRgba(content::ui::kAdCloseWaiting);

// The layout's unit, a tenth of the width unless the screen is too low: 1080 x 1920 gives
// min(1080, 1200) / 10 = 108, 1600 x 800 gives 50. The height cap keeps the card's rows, placed by
// height but sized by this unit, from overlapping on wide screens.
float Unit(float width, float height) {
    return std::min(width, height / 1.6f) / 10;
}

}  // namespace

AdOverlayView::Box AdOverlayView::CloseBox(float width, float height) {
    // At 1080 x 1920 the side is 129.6 and the corner lies at (907.2, 1747.2), 43.2 in from the
    // top and right edges.
    float u = Unit(width, height), side = 1.2f * u;
    return {width - side - 0.4f * u, height - side - 0.4f * u, side, side};
}

AdOverlayView::Box AdOverlayView::AdBox(float width, float height) {
    float u = Unit(width, height);
    return {width / 2 - 3 * u, height * 0.3f, 6 * u, 1.2f * u};
}

void AdOverlayView::Draw(const eng::ads::AdOverlay& overlay, float width, float height, DrawList& list) {
    if (!overlay.showing) return;
    const float u = Unit(width, height);
    // Items draw in list order, so the shade goes first and each label follows the rectangle it
    // sits on.
    list.ui.push_back(UiItem::Rectangle(0, 0, width, height, kShade));
    // The card with the ad itself.
    float cardW = 8 * u, cardH = height * 0.42f, cardX = (width - cardW) / 2, cardY = height * 0.25f;
    list.ui.push_back(UiItem::Rectangle(cardX, cardY, cardW, cardH, kCard));
    list.ui.push_back(UiItem::Label("Test Ad", cardX, cardY + cardH - 1.4f * u, cardW, 1.2f * u, 0.55f * u,
                                    kAccent, HAlign::Center, VAlign::Middle));
    // An ad without a title still gets a heading; a long one wraps inside the card's margins.
    UiItem title = UiItem::Label(overlay.title.empty() ? std::string("Advertisement") : overlay.title,
                                 cardX + 0.4f * u, cardY + cardH * 0.45f, cardW - 0.8f * u, cardH * 0.3f,
                                 0.7f * u, kWhite, HAlign::Center, VAlign::Middle);
    title.wrap = true;
    list.ui.push_back(title);
    // Only a rewarded ad's note follows the countdown, from "Reward in 5 s" to "Reward granted";
    // any other format keeps a fixed note.
    const bool rewarded = overlay.format == eng::ads::AdFormat::Rewarded;
    std::string note =
        rewarded ? (overlay.closeAvailable ? "Reward granted"
                                           : "Reward in " + std::to_string(overlay.countdownSeconds) + " s")
                 : "Interstitial";
    list.ui.push_back(UiItem::Label(note, cardX, cardY + cardH * 0.3f, cardW, 0.9f * u, 0.45f * u, kDim,
                                    HAlign::Center, VAlign::Middle));
    Box ad = AdBox(width, height);
    list.ui.push_back(UiItem::Rectangle(ad.x, ad.y, ad.width, ad.height, kAccent));
    list.ui.push_back(UiItem::Label("Learn more", ad.x, ad.y, ad.width, ad.height, 0.5f * u,
                                    {0.1f, 0.1f, 0.12f, 1}, HAlign::Center, VAlign::Middle));
    // The corner: the countdown, then the close control.
    Box close = CloseBox(width, height);
    list.ui.push_back(UiItem::Rectangle(close.x, close.y, close.width, close.height,
                                        overlay.closeAvailable ? kCloseReady : kCloseWaiting));
    std::string corner = overlay.closeAvailable ? "X" : std::to_string(overlay.countdownSeconds);
    list.ui.push_back(UiItem::Label(corner, close.x, close.y, close.width, close.height, 0.6f * u,
                                    overlay.closeAvailable ? kDark : kWhite, HAlign::Center, VAlign::Middle));
}

AdOverlayView::Hit AdOverlayView::HitTest(const eng::ads::AdOverlay& overlay, float width, float height,
                                          float x, float y) {
    if (!overlay.showing) return Hit::None;
    // Until closing is available, a press in the corner falls through to None, since the ad button
    // lies well below it.
    if (overlay.closeAvailable && CloseBox(width, height).Contains(x, y)) return Hit::Close;
    if (AdBox(width, height).Contains(x, y)) return Hit::Ad;
    return Hit::None;
}

void AdOverlayView::Release(eng::ads::AdNetwork& ads, float width, float height, float x, float y) {
    // The overlay is read at the release, so a press begun during the countdown closes the ad if
    // the countdown has ended by then.
    switch (HitTest(ads.Overlay(), width, height, x, y)) {
        case Hit::Close:
            ads.PressClose();
            break;
        case Hit::Ad:
            ads.PressAd();
            break;
        case Hit::None:
            break;
    }
}

}  // namespace render
