// The script player feeds the input layer frame by frame exactly as the script's verbs promise.
#include "platform/headless/script_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "platform/headless/input_script.h"

namespace {

using headless::InputScript;
using headless::ScriptPlayer;

// What the game saw of the pointer and keys in one frame.
struct Seen {
    long long frame;
    bool mouseDown, mouseHeld, mouseUp;
    eng::Vector2 mouse;
    bool keyDown, keyHeld, keyUp;  // of the watched key
    int touches;
    eng::TouchPhase phase;
    eng::Vector2 touch;
};

// Appends one record per Update through a borrowed vector. The pointer is used unchecked, so it
// must be set before the first frame runs.
class InputRecorder : public eng::Behaviour {
public:
    std::vector<Seen>* seen = nullptr;
    eng::KeyCode key = eng::KeyCode::Space;
    void Update() override {
        auto& in = eng::Engine::Current().input();
        // With no touch down, phase and position are only fillers (Began and a default vector), so
        // a test must look at touches before trusting them.
        Seen s{eng::Engine::Current().frameCount(),
               in.GetMouseButtonDown(0),
               in.GetMouseButton(0),
               in.GetMouseButtonUp(0),
               in.mousePosition(),
               in.GetKeyDown(key),
               in.GetKey(key),
               in.GetKeyUp(key),
               in.touchCount(),
               in.touchCount() ? in.GetTouch(0).phase : eng::TouchPhase::Began,
               in.touchCount() ? in.GetTouch(0).position : eng::Vector2{}};
        seen->push_back(s);
    }
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    // Declared before the engine, so these lists are destroyed after it and outlive the recorder
    // and button callbacks that write to them.
    std::vector<Seen> seen;
    std::vector<std::string> presses;
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    std::unique_ptr<ScriptPlayer> player;

    ScriptPlayerTest() {
        // Puts the screen's centre at (500, 1000), the point the tap, swipe and click expectations
        // are worked out from.
        engine.ui().screenSize = {1000, 2000};
        eng::GameObject::Create("Recorder").AddComponent<InputRecorder>().seen = &seen;
    }

    // Parses the script, then feeds it from a frame-start hook, ahead of the recorder's Update.
    // Script lines name the engine's own frame numbers, not frames counted from this call. The
    // hook is added to those already there and reads the player member, so a second call without
    // clearing the hooks would feed the new player twice a frame.
    void Play(const std::string& script, int frames) {
        auto parsed = InputScript::Parse(script, "test.txt");
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        player = std::make_unique<ScriptPlayer>(parsed.events);
        engine.frameStartHooks.push_back([this] { player->Feed(engine); });
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
    }

    // The reference points into seen, so it is good only until the next frame is recorded or the
    // list is cleared. A frame that was never recorded throws, which GoogleTest reports as a
    // failure instead of comparing made-up values.
    const Seen& At(long long frame) const {
        for (auto& s : seen)
            if (s.frame == frame) return s;
        throw std::runtime_error("no frame " + std::to_string(frame));
    }

    eng::GameObject& Canvas() {
        auto& canvas = eng::GameObject::Create("Canvas");
        auto& c = canvas.AddComponent<eng::Canvas>();
        // Equal to the screen size, so one canvas unit is one pixel and an offset of (0, -300)
        // from the centre lands at (500, 700).
        c.referenceResolution = {1000, 2000};
        canvas.AddComponent<eng::RectTransform>();
        return canvas;
    }

    // A 200x100 button centred at (x, y) from the screen's centre.
    eng::Button& AddButton(eng::GameObject& parent, const std::string& name, float x, float y,
                           const std::string& binding) {
        auto& go = eng::GameObject::Create(name);
        go.transform().SetParent(&parent.transform(), false);
        auto& rt = go.AddComponent<eng::RectTransform>();
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {200, 100};
        auto& b = go.AddComponent<eng::Button>();
        // Each press is noted with its frame, as in "Play@4", so a test checks both which button
        // fired and when.
        b.Bind(binding,
               [this, name] { presses.push_back(name + "@" + std::to_string(engine.frameCount())); });
        return b;
    }

    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (auto& e : engine.log().entries())
            if (e.level == eng::LogLevel::Error) out.push_back(std::to_string(e.frame) + ": " + e.text);
        return out;
    }
};

TEST_F(ScriptPlayerTest, KeysGoDownAndUpOnTheirFrames) {
    // key-tap spans two frames, down on 3 and up on 4, while key down holds until its own key up
    // line, here from 6 to 8.
    Play("3 key-tap Space\n6 key down Space\n8 key up Space\n", 10);
    EXPECT_TRUE(At(3).keyDown && At(3).keyHeld);
    EXPECT_TRUE(At(4).keyUp && !At(4).keyHeld && !At(4).keyDown);
    EXPECT_FALSE(At(5).keyHeld || At(5).keyUp);
    EXPECT_TRUE(At(6).keyDown);
    EXPECT_TRUE(At(7).keyHeld && !At(7).keyDown);
    EXPECT_TRUE(At(8).keyUp && !At(8).keyHeld);
}

TEST_F(ScriptPlayerTest, TapPressesAtTheCentreAndReleasesTheNextFrame) {
    Play("4 tap\n", 7);
    EXPECT_TRUE(At(4).mouseDown && At(4).mouseHeld);
    EXPECT_FLOAT_EQ(At(4).mouse.x, 500);
    EXPECT_FLOAT_EQ(At(4).mouse.y, 1000);
    EXPECT_TRUE(At(5).mouseUp && !At(5).mouseHeld);
    EXPECT_FALSE(At(3).mouseHeld || At(6).mouseHeld || At(6).mouseUp);
}

TEST_F(ScriptPlayerTest, SwipeDragsTwoHundredPixelsOverFourFramesThenReleases) {
    struct Case {
        // Screen y grows upwards, so "up" adds to y and "down" takes away.
        const char* dir;
        float dx, dy;
    } cases[] = {{"left", -1, 0}, {"right", 1, 0}, {"up", 0, 1}, {"down", 0, -1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.dir);
        seen.clear();
        // The earlier case's hook would otherwise stay and feed this case's player a second time
        // each frame.
        engine.frameStartHooks.clear();
        // With n frames already run, the swipe starts on n + 2 and releases on n + 7, inside the
        // eight frames Play runs. The frame before the start is left idle.
        long long f0 = engine.frameCount() + 2;
        Play(std::to_string(f0) + " swipe " + c.dir + "\n", 8);
        EXPECT_TRUE(At(f0).mouseDown);
        for (int i = 0; i <= 4; ++i) {
            EXPECT_TRUE(At(f0 + i).mouseHeld) << i;
            // Five held positions, 50 pixels apart: a right swipe from f0 reads 500, 550, 600, 650
            // and 700.
            EXPECT_FLOAT_EQ(At(f0 + i).mouse.x, 500 + c.dx * 50 * i) << i;
            EXPECT_FLOAT_EQ(At(f0 + i).mouse.y, 1000 + c.dy * 50 * i) << i;
        }
        EXPECT_TRUE(At(f0 + 5).mouseUp);
        EXPECT_FALSE(At(f0 + 5).mouseHeld);
    }
    // One and not four in all: every Play builds a new player, and the last case was "down".
    EXPECT_EQ(player->swipes(headless::SwipeDirection::Down), 1);
}

TEST_F(ScriptPlayerTest, TouchHoldsStillBetweenLinesAndVanishesAfterItEnds) {
    Play("2 touch began 10 20\n5 touch moved 30 40\n7 touch ended 30 40\n", 9);
    EXPECT_EQ(At(1).touches, 0);
    EXPECT_EQ(At(2).phase, eng::TouchPhase::Began);
    // No script line names frame 3, so the touch is carried over from frame 2 at the same place,
    // now as Stationary.
    EXPECT_EQ(At(3).phase, eng::TouchPhase::Stationary);
    EXPECT_EQ(At(4).phase, eng::TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(At(4).touch.x, 10);
    EXPECT_EQ(At(5).phase, eng::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(At(5).touch.y, 40);
    EXPECT_EQ(At(6).phase, eng::TouchPhase::Stationary);
    EXPECT_EQ(At(7).phase, eng::TouchPhase::Ended);
    // The ending touch is still counted on its last frame, or the game could not read its Ended
    // phase.
    EXPECT_EQ(At(7).touches, 1);
    EXPECT_EQ(At(8).touches, 0);
}

TEST_F(ScriptPlayerTest, ALostFocusLetsGoOfEverythingHeld) {
    // The script has no release lines: losing focus on frame 4 must drop the key, the mouse button
    // and the touch by itself, and regaining it on 6 must not bring them back.
    Play("2 key down Space\n2 touch began 10 20\n3 mouse down 5 5\n4 focus lost\n6 focus gained\n", 7);
    EXPECT_TRUE(At(3).keyHeld && At(3).mouseHeld && At(3).touches == 1);
    EXPECT_FALSE(At(4).keyHeld || At(4).mouseHeld || At(4).touches);
    EXPECT_FALSE(At(7).keyHeld || At(7).mouseHeld || At(7).touches);
    EXPECT_TRUE(engine.input().hasFocus());
}

TEST_F(ScriptPlayerTest, ClickPressesTheButtonOnceOnReleaseAndTheGameSeesATap) {
    auto& canvas = Canvas();
    AddButton(canvas, "Play", 0, -300, "Menu.Play");
    AddButton(canvas, "Quit", 0, 300, "Menu.Quit");
    // Covers both ways to name a button, by binding after "@" and by hierarchy path. The press
    // goes down on the line's frame and the button fires on release, one frame later.
    Play("3 click @Menu.Play\n6 click Canvas/Quit\n", 9);
    EXPECT_EQ(presses, (std::vector<std::string>{"Play@4", "Quit@7"}));
    EXPECT_TRUE(At(3).mouseDown);
    EXPECT_FLOAT_EQ(At(3).mouse.x, 500);
    EXPECT_FLOAT_EQ(At(3).mouse.y, 700);
    EXPECT_TRUE(At(4).mouseUp);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ScriptPlayerTest, ClickThatAPlayerCouldNotMakeIsAnErrorLineAndPressesNothing) {
    auto& canvas = Canvas();
    auto& panel = eng::GameObject::Create("Panel");
    panel.transform().SetParent(&canvas.transform(), false);
    panel.AddComponent<eng::RectTransform>();
    AddButton(panel, "Close", 0, 0, "Panel.Close");
    // Turns off the parent only, so Close is refused because of its place in the hierarchy, not
    // its own flag.
    panel.SetActive(false);
    AddButton(canvas, "Locked", 0, 300, "Shop.Buy").interactable = false;
    AddButton(canvas, "Under", 0, -300, "Game.Under");
    // Under spans x 400 to 600 and Over 450 to 650 at the same height. The press aimed at Under's
    // centre, (500, 700), falls in both, and Over was added later, so it takes the press.
    AddButton(canvas, "Over", 50, -300, "Game.Over");
    Play(
        "2 click Canvas/Panel/Close\n4 click @Shop.Buy\n6 click @Game.Under\n8 click Canvas/Nothing\n"
        "10 click @No.Such\n",
        12);
    EXPECT_TRUE(presses.empty());
    // A button found by binding has its path added in brackets; one named by path does not repeat
    // it, and a target that was not found has none to show.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "2: click Canvas/Panel/Close: the button is not active in the hierarchy",
                            "4: click @Shop.Buy (Canvas/Locked): the button is not interactable",
                            "6: click @Game.Under (Canvas/Under): the press at (500, 700) does not reach it "
                            "(it lands on Canvas/Over)",
                            "8: click Canvas/Nothing: no object has that path",
                            "10: click @No.Such: no button is bound to No.Such",
                        }));
    // A refused click must not reach the input layer at all, or the game would take it for a tap.
    for (auto& s : seen) EXPECT_FALSE(s.mouseHeld || s.mouseUp) << s.frame;
}

TEST_F(ScriptPlayerTest, SliderTakesItsValueClampedThroughSetValue) {
    auto& canvas = Canvas();
    auto& go = eng::GameObject::Create("Volume");
    go.transform().SetParent(&canvas.transform(), false);
    go.AddComponent<eng::RectTransform>();
    auto& slider = go.AddComponent<eng::Slider>();
    // The range is set before Bind, so heard can hold only changes made after it.
    slider.SetMinValue(1);
    slider.SetMaxValue(10);
    std::vector<float> heard;
    slider.Bind("Settings.Volume", [&](float v) { heard.push_back(v); });
    Play("2 slider Canvas/Volume 4.5\n3 slider @Settings.Volume 99\n", 4);
    // 4.5 lies within 1 to 10 and passes unchanged; 99 is cut to 10, and the listener hears the
    // cut value.
    EXPECT_EQ(heard, (std::vector<float>{4.5f, 10.0f}));
    EXPECT_FLOAT_EQ(slider.value(), 10);
}

}  // namespace

namespace {

// A slider line a player could not make moves nothing and says why, as a click does.
TEST_F(ScriptPlayerTest, SliderThatAPlayerCouldNotDragIsAnErrorLineAndMovesNothing) {
    auto& canvas = Canvas();
    auto slider = [&](eng::GameObject& parent, const char* name, const char* binding) -> eng::Slider& {
        auto& go = eng::GameObject::Create(name);
        go.transform().SetParent(&parent.transform(), false);
        go.AddComponent<eng::RectTransform>().sizeDelta = {400, 100};
        auto& s = go.AddComponent<eng::Slider>();
        s.SetMaxValue(10);
        // The listener does nothing; binding it gives the "@" lines a name to find the slider by.
        s.Bind(binding, [](float) {});
        return s;
    };
    auto& panel = eng::GameObject::Create("Panel");
    panel.transform().SetParent(&canvas.transform(), false);
    panel.AddComponent<eng::RectTransform>();
    eng::Slider& hidden = slider(panel, "Music", "Settings.Music");
    panel.SetActive(false);
    eng::Slider& bar = slider(canvas, "Bar", "Hud.Bar");
    bar.interactable = false;
    eng::Slider& under = slider(canvas, "Under", "Settings.Effects");
    AddButton(canvas, "Over", 0, 0, "Game.Over");  // on top of the slider's centre
    // One line for each reason to refuse: a hidden parent, a slider that is not interactable, and
    // a button covering the slider's centre at (500, 1000).
    Play("2 slider @Settings.Music 5\n3 slider Canvas/Bar 5\n4 slider @Settings.Effects 5\n", 5);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "2: slider @Settings.Music (Canvas/Panel/Music): the slider is not active in the "
                  "hierarchy",
                  "3: slider Canvas/Bar: the slider is not interactable",
                  "4: slider @Settings.Effects (Canvas/Under): the press at (500, 1000) does not reach it "
                  "(it lands on Canvas/Over)",
              }));
    // All three still hold their starting 0, so none of the refused lines set the 5 they asked
    // for.
    for (eng::Slider* s : {&hidden, &bar, &under}) EXPECT_EQ(s->value(), 0);
}

}  // namespace
