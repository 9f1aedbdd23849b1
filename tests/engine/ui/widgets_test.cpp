// Widgets and canvases: slider clamping, button presses and bindings, rects that scale with the
// screen and keep inside the safe area.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "tests/engine/core/engine_fixture.h"

using namespace eng;

namespace {

TEST_F(EngineTest, SliderValueIsAlwaysClamped) {
    auto& s = GameObject::Create("slider").AddComponent<Slider>();
    int calls = 0;
    s.Bind("Test.Changed", [&](float) { ++calls; });
    s.SetMaxValue(10);
    s.SetValue(15);
    EXPECT_EQ(s.value(), 10);
    s.SetMinValue(1);
    s.SetValue(-3);
    EXPECT_EQ(s.value(), 1);
    s.SetMaxValue(0.5f);  // max below min: still inside the two
    EXPECT_GE(s.value(), 0.5f);
    EXPECT_LE(s.value(), 1.0f);
    EXPECT_GE(calls, 2);
}

TEST_F(EngineTest, ADecibelSliderHandleMovesAsLoudnessSounds) {
    auto& s = GameObject::Create("slider").AddComponent<Slider>();
    s.SetMinValue(-80);
    s.SetMaxValue(0);
    s.travel = Slider::Travel::Decibels;
    struct Case {
        float position, dB;
    } cases[] = {{1, 0}, {0.5f, -6.0206f}, {0.1f, -20}, {0.01f, -40}, {1e-4f, -80}, {1e-5f, -80}, {0, -80}};
    for (Case c : cases) {
        SCOPED_TRACE(c.position);
        s.SetHandlePosition(c.position);
        EXPECT_NEAR(s.value(), c.dB, 1e-3f) << "the value stays in decibels";
        // And back: a stored level puts the handle where it was.
        EXPECT_NEAR(s.HandlePosition(), c.dB <= -80 ? 0 : c.position, 1e-5f);
    }
    // A third of the way along is no longer near silence (it was -53 dB on a straight track).
    s.SetHandlePosition(1.0f / 3);
    EXPECT_GT(s.value(), -10);
    s.travel = Slider::Travel::Linear;
    s.SetHandlePosition(0.25f);
    EXPECT_FLOAT_EQ(s.value(), -60);
    EXPECT_FLOAT_EQ(s.HandlePosition(), 0.25f);
}

TEST_F(EngineTest, ButtonPressRespectsInteractableAndActiveAndFindsByBinding) {
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    auto& go = GameObject::Create("Play");
    go.transform().SetParent(&canvas.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.sizeDelta = {400, 200};
    auto& b = go.AddComponent<Button>();
    go.AddComponent<Image>();
    int presses = 0;
    b.Bind("MapSelector.StartGame", [&] { ++presses; });
    EXPECT_EQ(engine.ui().FindButton("@MapSelector.StartGame"), &b);
    EXPECT_EQ(engine.ui().FindButton("Canvas/Play"), &b);
    EXPECT_TRUE(b.Press());
    b.interactable = false;
    EXPECT_FALSE(b.Press());
    b.interactable = true;
    go.SetActive(false);
    EXPECT_FALSE(b.Press());
    go.SetActive(true);
    // A pointer press and release over the button's centre clicks it.
    Vector2 centre = rt.ScreenRect().center();
    engine.input().MouseDown(centre);
    engine.Frame(1.0 / 60);
    engine.input().MouseUp(centre);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(presses, 2);
}

TEST_F(EngineTest, CanvasScalesRectsWithTheScreen) {
    engine.ui().screenSize = {540, 960};
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    auto& go = GameObject::Create("Panel");
    go.transform().SetParent(&canvas.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.pivot = {0, 1};
    rt.anchoredPosition = {20, -20};
    rt.sizeDelta = {200, 100};
    Rect r = rt.ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.y + r.height, 950);
    // Widening with the pivot on the left keeps the left edge.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt.CanvasRect().x, 20);
    EXPECT_FLOAT_EQ(rt.CanvasRect().width, 500);
}

// A notch or rounded corners: a widget in a corner stays inside what the screen shows, and a
// press where it is drawn lands on it.
TEST_F(EngineTest, CornerWidgetsKeepInsideTheSafeArea) {
    engine.ui().screenSize = {540, 960};
    engine.ui().safeInsets = {10, 30, 20, 60};  // left, bottom, right, top
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    auto corner = [&](const char* name, Vector2 anchor) -> RectTransform& {
        auto& go = GameObject::Create(name);
        go.transform().SetParent(&canvas.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        rt.sizeDelta = {100, 100};
        return rt;
    };
    Rect topRight = corner("TopRight", {1, 1}).ScreenRect();
    Rect bottomLeft = corner("BottomLeft", {0, 0}).ScreenRect();
    EXPECT_FLOAT_EQ(topRight.x + topRight.width, 540 - 20);
    EXPECT_FLOAT_EQ(topRight.y + topRight.height, 960 - 60);
    EXPECT_FLOAT_EQ(bottomLeft.x, 10);
    EXPECT_FLOAT_EQ(bottomLeft.y, 30);
    engine.ui().safeInsets = {};
    EXPECT_FLOAT_EQ(corner("Again", {1, 1}).ScreenRect().y + 50, 960);  // no notch: the whole screen
}

}  // namespace

// Whether a text shows whole in its rect, with the headless metric (half the font size a
// character): a 200x200 box on a canvas at half scale, so 400x400 canvas units.
TEST_F(EngineTest, TextFitsItsRectOnlyWhenEveryLineIsInside) {
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    Engine::Current().ui().screenSize = {540, 960};
    auto& go = GameObject::Create("Label");
    go.transform().SetParent(&canvas.transform());
    go.AddComponent<RectTransform>().sizeDelta = {400, 400};
    auto& text = go.AddComponent<Text>();
    text.fontSize = 80;  // 40 units a character: 10 characters a line, 5 lines
    struct Case {
        const char* text;
        bool fits;
    };
    for (Case c : {Case{"", true}, Case{"1234567890", true}, Case{"12345678901", false},
                   Case{"1234567 890", true} /* breaks at the space */, Case{"a b c d e", true},
                   Case{"a\nb\nc\nd\ne", true}, Case{"a\nb\nc\nd\ne\nf", false} /* one line too many */,
                   Case{"abcde abcde abcde abcde abcde abcde", false} /* six lines */,
                   Case{"abc 12345678901", false} /* a word wider than the box */}) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        EXPECT_EQ(text.Fits(), c.fits);
    }
    Engine::Current().ui().screenSize = {1080, 1920};  // the same in canvas units at any scale
    text.text = "12345678901";
    EXPECT_FALSE(text.Fits());
}
