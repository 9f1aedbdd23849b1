/*
 * Lays out, draws and hit-tests a simulated full-screen ad, keeping no state of its own. CloseBox
 * and AdBox work out the two pressable boxes from the screen size, and both Draw and HitTest use
 * them, so what is seen and what can be pressed agree as long as both get the same width and
 * height. Release puts the end of a press through HitTest and passes the outcome to the ad
 * network.
 */
#include "render/ad_overlay_view.h"

#include <algorithm>
#include <string>

#include "render/touch_target.h"

namespace render {

AdOverlayView::Box AdOverlayView::CloseBox(float width, float height) {
    float u = OverlayUnit(width, height), side = TouchTarget(width, height, 1.2f * u);
    // y runs upward, so this is the top right corner, 0.4 u in from both edges. With a width of
    // 1000, u at 50 and a side of 60, x is 1000 - 60 - 20 = 920 and the right edge lies at 980.
    return {width - side - 0.4f * u, height - side - 0.4f * u, side, side};
}

AdOverlayView::Box AdOverlayView::AdBox(float width, float height) {
    // Its top where the card's note ends; a finger's height down from there.
    float u = OverlayUnit(width, height), side = TouchTarget(width, height, 1.2f * u);
    // y is the bottom edge, so the side is taken off the wanted top. With a height of 1000, u at
    // 50 and a side of 60, the top is 300 + 60 = 360 and y is 300.
    return {width / 2 - 3 * u, height * 0.3f + 1.2f * u - side, 6 * u, side};
}

void AdOverlayView::Draw(const eng::ads::AdOverlay& overlay, const eng::ads::AdOverlayPalette& palette,
                         float width, float height, DrawList& list) {
    if (!overlay.showing) return;
    const Rgba shade = ToRgba(palette.shade), card = ToRgba(palette.card), accent = ToRgba(palette.accent),
               text = ToRgba(palette.text), dim = ToRgba(palette.dim), dark = ToRgba(palette.dark);
    const float u = OverlayUnit(width, height);
    // Items draw in list order, so the shade must come before the card and after the UI already in
    // the list, which it covers.
    list.ui.push_back(UiItem::Rectangle(0, 0, width, height, shade));
    // The card with the ad itself.
    float cardW = 8 * u, cardH = height * 0.42f, cardX = (width - cardW) / 2, cardY = height * 0.25f;
    list.ui.push_back(UiItem::Rectangle(cardX, cardY, cardW, cardH, card));
    list.ui.push_back(UiItem::Label("Test Ad", cardX, cardY + cardH - 1.4f * u, cardW, 1.2f * u, 0.55f * u,
                                    accent, HAlign::Center, VAlign::Middle));
    UiItem title = UiItem::Label(overlay.title.empty() ? std::string("Advertisement") : overlay.title,
                                 cardX + 0.4f * u, cardY + cardH * 0.45f, cardW - 0.8f * u, cardH * 0.3f,
                                 0.7f * u, text, HAlign::Center, VAlign::Middle);
    // Set before the push, since the list takes a copy.
    title.wrap = true;
    list.ui.push_back(title);
    const bool rewarded = overlay.format == eng::ads::AdFormat::Rewarded;
    std::string note =
        rewarded ? (overlay.closeAvailable ? "Reward granted"
                                           : "Reward in " + std::to_string(overlay.countdownSeconds) + " s")
                 : "Interstitial";
    list.ui.push_back(UiItem::Label(note, cardX, cardY + cardH * 0.3f, cardW, 0.9f * u, 0.45f * u, dim,
                                    HAlign::Center, VAlign::Middle));
    Box ad = AdBox(width, height);
    list.ui.push_back(UiItem::Rectangle(ad.x, ad.y, ad.width, ad.height, accent));
    list.ui.push_back(UiItem::Label("Learn more", ad.x, ad.y, ad.width, ad.height, 0.5f * u, dark,
                                    HAlign::Center, VAlign::Middle));
    // The corner: the countdown, then the close control.
    Box close = CloseBox(width, height);
    list.ui.push_back(
        UiItem::Rectangle(close.x, close.y, close.width, close.height,
                          ToRgba(overlay.closeAvailable ? palette.closeReady : palette.closeWaiting)));
    // The same flag lets HitTest report Close, so the X shows just when a press on it counts.
    std::string corner = overlay.closeAvailable ? "X" : std::to_string(overlay.countdownSeconds);
    list.ui.push_back(UiItem::Label(corner, close.x, close.y, close.width, close.height, 0.6f * u,
                                    overlay.closeAvailable ? dark : text, HAlign::Center, VAlign::Middle));
}

AdOverlayView::Hit AdOverlayView::HitTest(const eng::ads::AdOverlay& overlay, float width, float height,
                                          float x, float y) {
    if (!overlay.showing) return Hit::None;
    // Tested before the ad's box, so closing wins if the two overlap on a small screen.
    if (overlay.closeAvailable && CloseBox(width, height).Contains(x, y)) return Hit::Close;
    if (AdBox(width, height).Contains(x, y)) return Hit::Ad;
    return Hit::None;
}

void AdOverlayView::Release(eng::ads::AdNetwork& ads, float width, float height, float x, float y) {
    // The overlay is read at the release: a press begun during the countdown still closes the ad
    // if the wait has ended by then.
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
