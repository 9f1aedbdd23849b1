/*
 * Checks how a canvas turns a screen size into a scale, and where that scale puts its widgets. The
 * fixture builds a canvas under a live engine and hangs fixed-size children on it. The tests then
 * write a screen size into the UI system and read rects back without running a frame. Expected
 * edges are layout units times the scale, so 40 units become 20 pixels at scale 0.5.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

// A 1080x1920 layout with a widget in each top corner and one in the middle, on screens of
// every shape.
class CanvasFitTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    eng::GameObject& canvas = eng::GameObject::Create("Canvas");
    CanvasFitTest() {
        canvas.AddComponent<eng::RectTransform>();
        canvas.AddComponent<eng::Canvas>();
    }
    eng::RectTransform& Widget(eng::Vector2 anchor, eng::Vector2 offset) {
        auto& g = eng::GameObject::Create("Widget");
        g.transform().SetParent(&canvas.transform(), false);
        auto& rt = g.AddComponent<eng::RectTransform>();
        // Equal anchors mean the rect does not stretch with its parent, so sizeDelta is its whole
        // size.
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = offset;
        rt.sizeDelta = {200, 100};
        return rt;
    }
};

TEST_F(CanvasFitTest, TheWholeLayoutFitsAndCornerWidgetsKeepToTheirCorners) {
    eng::RectTransform& topLeft = Widget({0, 1}, {140, -90});
    eng::RectTransform& topRight = Widget({1, 1}, {-140, -90});
    eng::RectTransform& middle = Widget({0.5f, 0.5f}, {0, -900});  // near the layout's foot
    struct Case {
        float w, h, scale;
    };
    // 1200x700 gives 1.11 by width and 0.365 by height, so height decides; 400x1000 gives 0.370
    // and 0.521, so width does.
    for (Case c : {Case{540, 960, 0.5f}, Case{1200, 700, 700.0f / 1920}, Case{400, 1000, 400.0f / 1080},
                   Case{1920, 1080, 1080.0f / 1920}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine.ui().screenSize = {c.w, c.h};
        EXPECT_FLOAT_EQ(canvas.GetComponent<eng::Canvas>()->ScaleFactor(engine.ui().screenSize), c.scale)
            << "the tighter side decides";
        const eng::Rect tl = topLeft.ScreenRect(), tr = topRight.ScreenRect(), mid = middle.ScreenRect();
        // The centre is 140 units in and half the width is 100, which leaves 40; from the top, 90
        // less 50 leaves 40 too.
        EXPECT_NEAR(tl.x, 40 * c.scale, 1e-3f);
        EXPECT_NEAR(tl.y + tl.height, c.h - 40 * c.scale, 1e-3f);
        EXPECT_NEAR(tr.x + tr.width, c.w - 40 * c.scale, 1e-3f);
        EXPECT_NEAR(tr.y + tr.height, c.h - 40 * c.scale, 1e-3f);
        // Scaled by width instead, 1200x700 would put this edge at 350 - 950 * 1.11, far below
        // zero.
        EXPECT_GE(mid.y, 0) << "inside the window";
        EXPECT_NEAR(mid.center().x, c.w / 2, 1e-3f);
    }
}

TEST_F(CanvasFitTest, MatchingWidthOrHeightBlendsTheTwoScales) {
    auto& c = *canvas.GetComponent<eng::Canvas>();
    c.screenMatchMode = eng::Canvas::ScreenMatchMode::MatchWidthOrHeight;
    c.matchWidthOrHeight = 1;  // height only
    EXPECT_FLOAT_EQ(c.ScaleFactor({1200, 700}), 700.0f / 1920);
    c.matchWidthOrHeight = 0;  // width only
    EXPECT_FLOAT_EQ(c.ScaleFactor({1200, 700}), 1200.0f / 1080);
}

}  // namespace
