// Buttons see the pointer's presses and releases as they happened, however many fall into one
// frame; the frame state keeps every press visible to the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "tests/engine/core/engine_fixture.h"

namespace {

using eng::InputState;
using eng::TouchPhase;
using eng::Vector2;

// Two buttons on one canvas, each adding its name to a shared string when clicked, so a single
// comparison checks which buttons fired, how often and in what order.
class PointerEventsTest : public EngineTest {
protected:
    PointerEventsTest() {
        engine.ui().screenSize = {1000, 2000};
        auto& canvas = eng::GameObject::Create("Canvas");
        // The reference resolution equals the screen size, so the scale is 1 and pointer positions
        // can be read as canvas units.
        canvas.AddComponent<eng::Canvas>().referenceResolution = {1000, 2000};
        canvas.AddComponent<eng::RectTransform>();
        AddButton(canvas, "A", kA);
        AddButton(canvas, "B", kB);
    }
    void AddButton(eng::GameObject& canvas, const std::string& name, Vector2 centre) {
        auto& go = eng::GameObject::Create(name);
        go.transform().SetParent(&canvas.transform(), false);
        auto& rt = go.AddComponent<eng::RectTransform>();
        // The anchored position counts from the canvas centre, {500, 1000}: kA becomes {0, -500},
        // and button A covers x 400 to 600 and y 450 to 550.
        rt.anchoredPosition = centre - Vector2{500, 1000};
        rt.sizeDelta = {200, 100};
        go.AddComponent<eng::Image>();
        go.AddComponent<eng::Button>().Bind(name, [this, name] { clicks += name; });
    }
    InputState& in() { return engine.input(); }

    // kNowhere is on the screen but outside both buttons; kOffScreen has a negative x, so it lies
    // outside the screen itself.
    static constexpr Vector2 kA{500, 500}, kB{500, 1500}, kNowhere{900, 1000}, kOffScreen{-40, 500};
    std::string clicks;
};

TEST_F(PointerEventsTest, EveryWayAPressComesAndGoesClicksExactlyWhenItShould) {
    using Frame = std::function<void(InputState&)>;
    // Each entry of frames feeds its input just before one engine frame, so calls inside one
    // lambda share a frame and separate lambdas are a frame apart. An empty clicks string means no
    // button may fire.
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        const char* clicks;
    } cases[] = {
        {"press and release in one frame", {[](InputState& i) { i.MouseDown(kA), i.MouseUp(kA); }}, "A"},
        {"press held over frames",
         {[](InputState& i) { i.MouseDown(kA); }, [](InputState&) {}, [](InputState& i) { i.MouseUp(kA); }},
         "A"},
        {"two clicks in one frame",
         {[](InputState& i) { i.MouseDown(kA), i.MouseUp(kA), i.MouseDown(kB), i.MouseUp(kB); }},
         "AB"},
        {"a release and a new press in one frame",
         {[](InputState& i) { i.MouseDown(kA); }, [](InputState& i) { i.MouseUp(kA), i.MouseDown(kB); },
          [](InputState& i) { i.MouseUp(kB); }},
         "AB"},
        {"pressed on one button, released on another in one frame",
         {[](InputState& i) { i.MouseDown(kA), i.MouseUp(kB); }},
         ""},
        {"pressed on nothing, released on a button",
         {[](InputState& i) { i.MouseDown(kNowhere), i.MouseUp(kA); }},
         ""},
        {"dragged off the screen before release",
         {[](InputState& i) { i.MouseDown(kA); }, [](InputState& i) { i.MouseMove(kOffScreen); },
          [](InputState& i) { i.MouseUp(kOffScreen); }},
         ""},
        {"touch began and ended in one frame",
         {[](InputState& i) { i.TouchBegan(0, kB), i.TouchEnded(0, kB); }},
         "B"},
        {"touch held, then ended",
         {[](InputState& i) { i.TouchBegan(0, kB); },
          [](InputState& i) {
              // A small drag to {505, 1505} stays inside button B, so the later release must still
              // click.
              i.TouchMoved(0, kB + Vector2{5, 5});
          },
          [](InputState& i) { i.TouchEnded(0, kB); }},
         "B"},
        {"touch cancelled",
         {[](InputState& i) { i.TouchBegan(0, kB); }, [](InputState& i) { i.TouchCancelled(0, kB); }},
         ""},
        {"touch began and cancelled in one frame",
         {[](InputState& i) { i.TouchBegan(0, kB), i.TouchCancelled(0, kB); }},
         ""},
        {"a second finger does not click",
         {[](InputState& i) { i.TouchBegan(0, kNowhere), i.TouchBegan(1, kA), i.TouchEnded(1, kA); }},
         ""},
        {"focus lost while pressed",
         {[](InputState& i) { i.MouseDown(kA); }, [](InputState& i) { i.ReleaseAll(); },
          [](InputState& i) { i.MouseUp(kA); }},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by the whole table, so clicks left by the case before would spoil
        // this one.
        clicks.clear();
        for (const Frame& f : c.frames) {
            f(in());
            engine.Frame(1.0 / 60);
        }
        // Some cases end with a pointer still down: the second-finger case never lifts finger 0.
        // Letting go here keeps that press out of the next case, and doing it before the check
        // means a click wrongly caused by the letting go is caught as well.
        in().ReleaseAll();
        Frames(2);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// Whatever the UI makes of a press, the game's frame state must show it began.
TEST_F(PointerEventsTest, APressThatEndsWithinItsFrameStillShowsAsBegunInThatFrame) {
    in().MouseDown(kNowhere);
    in().MouseUp(kNowhere);
    // No frame has run since the two calls: the down and up edges are both readable at once, while
    // the held state already says released.
    EXPECT_TRUE(in().GetMouseButtonDown(0));
    EXPECT_TRUE(in().GetMouseButtonUp(0));
    EXPECT_FALSE(in().GetMouseButton(0));

    // A touch that starts and finishes in one frame is spread over two: Began now, Ended or
    // Canceled in the next, and gone in the one after. NextFrame is called directly, so only the
    // input state advances.
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        in().NextFrame();
        in().TouchBegan(3, kNowhere);
        if (cancel)
            in().TouchCancelled(3, kNowhere);
        else
            in().TouchEnded(3, kNowhere);
        // GetTouch takes an index, not a finger id, so finger 3 is read at index 0; the count is
        // asserted first so that this index exists.
        ASSERT_EQ(in().touchCount(), 1);
        EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Began);
        in().NextFrame();
        ASSERT_EQ(in().touchCount(), 1);
        EXPECT_EQ(in().GetTouch(0).phase, cancel ? TouchPhase::Canceled : TouchPhase::Ended);
        in().NextFrame();
        EXPECT_EQ(in().touchCount(), 0);
    }
}

// The looks a button needs: when it was last pressed (so a click within one frame still shows),
// and whether the mouse rests on it.
TEST_F(PointerEventsTest, ButtonsKnowWhenTheyWerePressedAndWhetherTheMouseRestsOnThem) {
    auto* a = engine.ui().FindButton("Canvas/A");
    auto* b = engine.ui().FindButton("Canvas/B");
    ASSERT_TRUE(a && b);
    Frames(3);
    // A negative time stands for a button not pressed yet, and idle frames must leave it so.
    EXPECT_LT(a->pressedAt, 0);
    // Taken before the press, so a pressedAt at or after it can only come from this click.
    const double before = engine.RealTime();
    in().MouseDown(kA), in().MouseUp(kA);
    Frames(1);
    EXPECT_EQ(clicks, "A");
    EXPECT_FALSE(a->pressedLook) << "released within the frame";
    EXPECT_GE(a->pressedAt, before) << "but the press is dated";

    EXPECT_FALSE(a->hovered || b->hovered) << "a click is no hover";
    // Hover follows a mouse move: the click above left the pointer on A without hovering it,
    // whereas moving onto B does.
    in().MouseMove(kB);
    Frames(1);
    EXPECT_TRUE(b->hovered);
    EXPECT_FALSE(a->hovered);
    in().MouseMove(kNowhere);
    Frames(1);
    EXPECT_FALSE(b->hovered);
    in().MouseMove(kA);
    Frames(1);
    EXPECT_TRUE(a->hovered);
    // The mouse has not left A, so only the press can turn hovered off.
    in().MouseDown(kA);
    Frames(1);
    EXPECT_FALSE(a->hovered) << "held down, it shows pressed instead";
    EXPECT_TRUE(a->pressedLook);
    // Lets go so that the test does not finish with a press under way.
    in().MouseUp(kA);
    Frames(1);
}

}  // namespace
