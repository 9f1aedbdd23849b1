/*
 * Exercises small core and UI services: number formats, the seeded random source, slider and
 * button widgets, screen layout, key edges and transform composition. The plain TESTs call
 * functions or their own RandomSource, while the EngineTest ones build GameObjects and work
 * through the fixture's shared engine. Layout tests set the screen fields of engine.ui() before
 * asking a RectTransform for its rectangle. Input tests feed engine.input() first and then run
 * engine.Frame, since a widget or an Update only gets to react inside a frame.
 */
#include <map>

#include "engine/core/number_format.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "engine_fixture.h"

using namespace eng;

namespace {

TEST(NumberFormat, TheThreeFormats) {
    struct {
        double v;
        int even;
        const char* f0;
    } rows[] = {{2.5, 2, "3"}, {3.5, 4, "4"}, {2.6, 3, "3"}, {-2.5, -2, "-3"}, {0.49, 0, "0"}, {-0.4, 0, "0"}};
    for (auto& r : rows) {
        EXPECT_EQ(RoundHalfEven(r.v), r.even) << r.v;
        EXPECT_EQ(FormatF0(r.v), r.f0) << r.v;
    }
    // Whole numbers keep their digits, so 1234567 has no exponent, and an exponent that is needed
    // is written with a capital E.
    std::map<float, std::string> general{{5.0f, "5"}, {7.5f, "7.5"}, {0.1f, "0.1"}, {30.0f, "30"}, {-1.25f, "-1.25"}, {1234567.0f, "1234567"}, {0.001f, "0.001"}, {1e20f, "1E+20"}};
    for (auto& [v, s] : general) EXPECT_EQ(FormatGeneral(v), s);
}

// The int range leaves out its upper end, while the float range may return it, hence ASSERT_LT for
// one and ASSERT_LE for the other.
TEST(RandomSourceTest, RangeRulesAndReplay) {
    RandomSource r(42);
    bool sawLo = false, sawHiMinus1 = false;
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawLo |= v == 3;
        sawHiMinus1 |= v == 6;
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // Only 3, 4, 5 and 6 can come up, so 10000 draws from the fixed seed are ample to meet both
    // ends.
    EXPECT_TRUE(sawLo && sawHiMinus1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed int range is not an error: it yields the first argument.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
    // Each source carries its own state, so drawing from the two in turn must still give equal
    // sequences for equal seeds.
    RandomSource a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST_F(EngineTest, SliderValueIsAlwaysClamped) {
    auto& s = GameObject::Create("slider").AddComponent<Slider>();
    int calls = 0;
    s.Bind("Test.Changed", [&](float) { ++calls; });
    s.SetMaxValue(10);
    // The limit of 10 is already set, so 15 is stored as 10; below, with a minimum of 1, -3 is
    // stored as 1.
    s.SetValue(15);
    EXPECT_EQ(s.value(), 10);
    s.SetMinValue(1);
    s.SetValue(-3);
    EXPECT_EQ(s.value(), 1);
    s.SetMaxValue(0.5f);  // max below min: still inside the two
    // With the limits crossed at 1 and 0.5, the test accepts anything between them and does not
    // pin which one wins.
    EXPECT_GE(s.value(), 0.5f);
    EXPECT_LE(s.value(), 1.0f);
    // A lower bound: the values 10 and 1 account for two calls, and whether changing a limit also
    // notifies is left open.
    EXPECT_GE(calls, 2);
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
    // A leading "@" looks the button up by the name given to Bind; without it the text is a path
    // of object names through the hierarchy.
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
    // A frame runs between the down and the up, so the press and the release are handled in
    // separate frames.
    engine.Frame(1.0 / 60);
    engine.input().MouseUp(centre);
    engine.Frame(1.0 / 60);
    // One from the first Press() and one from the pointer; the two refused presses must not have
    // reached the callback.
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
    // Anchors and pivot all sit at the top left, with y growing upwards, so the offset of -20
    // moves the panel down from the top edge.
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.pivot = {0, 1};
    rt.anchoredPosition = {20, -20};
    rt.sizeDelta = {200, 100};
    Rect r = rt.ScreenRect();
    // This screen gives a scale of one half: offset 20 becomes 10 pixels, width 200 becomes 100,
    // and the top edge is 960 - 10 = 950.
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.y + r.height, 950);
    // Widening with the pivot on the left keeps the left edge.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    // CanvasRect is in canvas units, before the scale, so 20 and 500 come back unhalved.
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
        // Using the corner as pivot too makes the widget grow inwards from it, so its outer edges
        // should lie exactly on the insets.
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
    // The 100 unit widget is 50 pixels high at half scale, so its top is y + 50.
    EXPECT_FLOAT_EQ(corner("Again", {1, 1}).ScreenRect().y + 50, 960);  // no notch: the whole screen
}

TEST_F(EngineTest, KeysAndMouseEdgesLastOneFrame) {
    engine.input().KeyDown(KeyCode::LeftArrow);
    bool downSeen = false, heldSeen = false;
    // Reports through pointers that must be set before the first frame. The down flag accumulates
    // until the test clears it, while the held flag shows just the latest frame.
    struct Reader : Behaviour {
        bool* down;
        bool* held;
        void Update() override {
            *down |= Input::GetKeyDown(KeyCode::LeftArrow);
            *held = Input::GetKey(KeyCode::LeftArrow);
        }
    };
    auto& r = GameObject::Create("r").AddComponent<Reader>();
    r.down = &downSeen;
    r.held = &heldSeen;
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(downSeen);
    downSeen = false;
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(downSeen);
    EXPECT_TRUE(heldSeen);
    EXPECT_EQ(KeyFromName("Left"), KeyCode::LeftArrow);
    EXPECT_EQ(KeyFromName("Q"), KeyCode::Q);
    EXPECT_EQ(KeyFromName("Banana"), KeyCode::None);
}

TEST_F(EngineTest, TransformHierarchyComposesPositions) {
    auto& parent = GameObject::Create("p");
    parent.transform().SetLocalPosition({0, 0, 10});
    auto& child = GameObject::Create("c");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(child.transform().position(), Vector3(1, 0, 10));
    // A quarter turn about y carries the child's local (1, 0, 0) to (0, 0, -1), so its world z
    // becomes 10 - 1 = 9.
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.z, 9, 1e-5);
    // A world position has to be taken back through the parent's turn and offset to be stored
    // locally; reading it again checks both directions.
    child.transform().SetPosition({5, 5, 5});
    EXPECT_NEAR(child.transform().position().x, 5, 1e-4);
    EXPECT_NEAR(child.transform().position().z, 5, 1e-4);
}

}  // namespace
