/*
 * Feeds mouse and touch events into the engine and checks which static flags SwipeManager raises
 * in each frame. Events are queued on the input state first and take effect when Frame runs, after
 * which Flags turns the five booleans into one string to compare. The cases share one press point,
 * so drags are given as offsets from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "game/runner/swipe_manager.h"
#include "runner_support.h"

using game::SwipeManager;

namespace {

// Joins the raised flags in a fixed order and cuts the last space, so tap and swipeLeft together
// read "tap left". "-" stands for no flag at all.
std::string Flags() {
    std::string s;
    if (SwipeManager::tap) s += "tap ";
    if (SwipeManager::swipeLeft) s += "left ";
    if (SwipeManager::swipeRight) s += "right ";
    if (SwipeManager::swipeUp) s += "up ";
    if (SwipeManager::swipeDown) s += "down ";
    return s.empty() ? "-" : s.substr(0, s.size() - 1);
}

class SwipeManagerTest : public runner_test::RunnerTest {
protected:
    // The base constructor has already cleared the flags and built the engine when the component
    // is added here.
    SwipeManagerTest() { eng::GameObject::Create("SwipeManager").AddComponent<SwipeManager>(); }
    static constexpr eng::Vector2 kStart{500, 800};
    eng::InputState& in() { return engine.input(); }
    // Flags seen in the frame of the press, then in the frame the pointer moved by delta.
    std::vector<std::string> MouseDrag(eng::Vector2 delta) {
        // The button is still down on return; the caller has to release it before it can press
        // again.
        in().MouseDown(kStart);
        engine.Frame(1.0 / 60);
        std::string press = Flags();
        in().MouseMove(kStart + delta);
        engine.Frame(1.0 / 60);
        return {press, Flags()};
    }
};

struct DragCase {
    eng::Vector2 delta;
    const char* flags;
};

TEST_F(SwipeManagerTest, ThresholdAndDirectionTable) {
    // The limit is on the straight distance and not on each axis: 70 is too short, while {-50, 50}
    // is about 70.7 and {49.6, 49.6} about 70.1, and both count. The longer axis gives the
    // direction, and a tie goes to the vertical one.
    const DragCase cases[] = {
        {{70, 0}, "-"},      {{71, 0}, "right"},   {{-71, 0}, "left"}, {{0, 71}, "up"},
        {{0, -71}, "down"},  {{0, -70}, "-"},      {{-50, 50}, "up"},  {{50, -50}, "down"},
        {{-60, 40}, "left"}, {{60, -40}, "right"}, {{40, 60}, "up"},   {{49.6f, 49.6f}, "up"},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
        auto seen = MouseDrag(c.delta);
        EXPECT_EQ(seen[0], "tap");
        EXPECT_EQ(seen[1], c.flags);
        // The release and a frame of its own let the next case start with a fresh press.
        in().MouseUp(kStart + c.delta);
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Flags(), "-");
    }
}

TEST_F(SwipeManagerTest, OnePressGivesAtMostOneSwipe) {
    auto seen = MouseDrag({0, 100});
    EXPECT_EQ(seen[1], "up");
    // Keeping the button down and moving further raises nothing until the next press.
    for (float y : {300.f, 600.f, 200.f}) {
        in().MouseMove(kStart + eng::Vector2{0, y});
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Flags(), "-");
    }
    in().MouseUp(kStart);
    engine.Frame(1.0 / 60);
    seen = MouseDrag({-100, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"tap", "left"}));
}

TEST_F(SwipeManagerTest, SlowShortDragGivesOnlyTheTapOfItsPress) {
    std::vector<std::string> seen;
    in().MouseDown(kStart);
    engine.Frame(1.0 / 60);
    seen.push_back(Flags());
    // The offsets are measured from the press, so the last one is 69 in total, still under the
    // limit of 70.
    for (float x : {20.f, 40.f, 69.f}) {
        in().MouseMove(kStart + eng::Vector2{x, 0});
        engine.Frame(1.0 / 60);
        seen.push_back(Flags());
    }
    in().MouseUp(kStart + eng::Vector2{69, 0});
    engine.Frame(1.0 / 60);
    seen.push_back(Flags());
    EXPECT_EQ(seen, (std::vector<std::string>{"tap", "-", "-", "-", "-"}));
}

TEST_F(SwipeManagerTest, FirstTouchWorksLikeTheMouse) {
    in().TouchBegan(0, kStart);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Flags(), "tap");
    // This offset is about 36 long and raises nothing; the next is about 95 long and mostly
    // downward.
    in().TouchMoved(0, kStart + eng::Vector2{30, -20});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Flags(), "-");
    in().TouchMoved(0, kStart + eng::Vector2{30, -90});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Flags(), "down");
    // A cancelled touch ends the drag: moving on raises nothing without a new press.
    in().TouchBegan(0, kStart);
    engine.Frame(1.0 / 60);
    in().TouchCancelled(0, kStart);
    engine.Frame(1.0 / 60);
    in().TouchMoved(0, kStart + eng::Vector2{200, 0});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Flags(), "-");
}

// A slow frame can hold a press and the drag after it: the drag counts from where the press was.
TEST_F(SwipeManagerTest, APressAndItsDragInOneFrameSwipeInThatFrame) {
    in().MouseDown(kStart);
    in().MouseMove(kStart + eng::Vector2{-100, 0});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Flags(), "tap left");
    // The mouse is let go and given a frame, so the touch half begins with no drag under way.
    in().MouseUp(kStart + eng::Vector2{-100, 0});
    engine.Frame(1.0 / 60);
    in().TouchBegan(0, kStart);
    in().TouchMoved(0, kStart + eng::Vector2{0, 100});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Flags(), "tap up");
}

TEST_F(SwipeManagerTest, NoInputNoFlags) {
    for (int i = 0; i < 5; ++i) {
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Flags(), "-");
    }
}

}  // namespace
