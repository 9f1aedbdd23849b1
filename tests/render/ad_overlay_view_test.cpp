#include "render/ad_overlay_view.h"

#include <gtest/gtest.h>

#include <algorithm>

using render::AdOverlayView;

namespace {

const eng::ads::AdOverlayPalette kPalette{{0, 0, 0, 0.97f},      {0.2f, 0.2f, 0.3f, 1}, {1, 0.8f, 0.1f, 1},
                                          {1, 1, 1, 1},          {0.7f, 0.7f, 0.8f, 1}, {0.1f, 0.1f, 0.1f, 1},
                                          {0.9f, 0.9f, 0.9f, 1}, {0.3f, 0.3f, 0.3f, 1}};

// The whole text must match, so "4" is not found inside a longer label.
bool HasLabel(const render::DrawList& list, const std::string& text) {
    return std::any_of(list.ui.begin(), list.ui.end(), [&](const render::UiItem& u) {
        return u.kind == render::UiItem::Kind::Text && u.text == text;
    });
}

TEST(AdOverlayViewTest, CountdownTurnsIntoACloseControl) {
    const float w = 540, h = 960;
    eng::ads::AdOverlay overlay;
    render::DrawList list;
    AdOverlayView::Draw(overlay, kPalette, w, h, list);
    EXPECT_TRUE(list.ui.empty()) << "no ad, no overlay";

    overlay.showing = true;
    overlay.title = "Rewarded test ad";
    overlay.countdownSeconds = 4;
    AdOverlayView::Draw(overlay, kPalette, w, h, list);
    ASSERT_FALSE(list.ui.empty());
    // The first item covers the whole screen, so nothing of the game shows through.
    EXPECT_EQ(list.ui[0].width, w);
    EXPECT_EQ(list.ui[0].height, h);
    EXPECT_GT(list.ui[0].colour.a, 0.9f);
    EXPECT_TRUE(HasLabel(list, "4"));
    EXPECT_TRUE(HasLabel(list, "Rewarded test ad"));
    EXPECT_FALSE(HasLabel(list, "X"));

    AdOverlayView::Box close = AdOverlayView::CloseBox(w, h);
    float cx = close.x + close.width / 2, cy = close.y + close.height / 2;
    EXPECT_GT(cy, h * 0.8f) << "in the top corner";
    EXPECT_EQ(AdOverlayView::HitTest(overlay, w, h, cx, cy), AdOverlayView::Hit::None)
        << "not before the countdown ends";
    overlay.closeAvailable = true;
    EXPECT_EQ(AdOverlayView::HitTest(overlay, w, h, cx, cy), AdOverlayView::Hit::Close);
    list.ui.clear();
    AdOverlayView::Draw(overlay, kPalette, w, h, list);
    EXPECT_TRUE(HasLabel(list, "X"));

    AdOverlayView::Box ad = AdOverlayView::AdBox(w, h);
    EXPECT_EQ(AdOverlayView::HitTest(overlay, w, h, ad.x + 1, ad.y + 1), AdOverlayView::Hit::Ad);
    EXPECT_EQ(AdOverlayView::HitTest(overlay, w, h, 5, 5), AdOverlayView::Hit::None);
    overlay.showing = false;
    EXPECT_EQ(AdOverlayView::HitTest(overlay, w, h, cx, cy), AdOverlayView::Hit::None);
}

}  // namespace

// The close control and the ad's own button are a finger wide (44 CSS pixels at a pixel ratio of
// 2) on a small phone upright, on a phone on its side and in a desktop window; the close control
// stays in the top corner, the button on the card.
TEST(AdOverlayViewTest, ItsControlsAreAThumbWideUprightAndOnItsSide) {
    struct Screen {
        float w, h;
    };
    for (const Screen s : {Screen{720, 1280}, Screen{1688, 780}, Screen{2560, 1440}}) {
        const AdOverlayView::Box close = AdOverlayView::CloseBox(s.w, s.h);
        EXPECT_GE(close.width, 88) << s.w << "x" << s.h;
        EXPECT_GE(close.height, 88) << s.w << "x" << s.h;
        EXPECT_LE(close.x + close.width, s.w);
        EXPECT_LE(close.y + close.height, s.h);
        EXPECT_GT(close.y, s.h * 0.7f);
        const AdOverlayView::Box ad = AdOverlayView::AdBox(s.w, s.h);
        EXPECT_GE(ad.height, 88) << s.w << "x" << s.h;
        EXPECT_GE(ad.y, s.h * 0.25f) << "on the card";
    }
}
