// Key edges as the platform reports them: a window repeats "down" while a key is held (auto-repeat)
// and may report a release twice; only a real change of the key is a press or a release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/input/key_code.h"
#include "tests/engine/core/engine_fixture.h"

namespace {

using eng::InputState;
using eng::KeyCode;

struct HeldFrame {
    std::vector<bool> reports;  // what the platform says in this frame: true = down, false = up
    bool wentDown, held, wentUp;
};

struct InputCase {
    std::string name;
    std::vector<HeldFrame> frames;
};

TEST(InputStateKeys, OnlyARealChangeOfTheKeyIsAPressOrARelease) {
    const std::vector<InputCase> cases = {
        {"held over frames with auto-repeat",
         {{{true}, true, true, false},
          {{true}, false, true, false},
          {{true, true}, false, true, false},
          {{}, false, true, false}}},
        {"released twice",
         {{{true}, true, true, false}, {{false}, false, false, true}, {{false}, false, false, false}}},
        {"tapped inside one frame", {{{true, false}, true, false, true}, {{}, false, false, false}}},
        {"let go and pressed again inside one frame",
         {{{true}, true, true, false}, {{false, true}, true, true, true}, {{true}, false, true, false}}},
        {"a release with nothing held", {{{false}, false, false, false}}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputState in;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const HeldFrame& f = c.frames[i];
            for (bool down : f.reports) down ? in.KeyDown(KeyCode::UpArrow) : in.KeyUp(KeyCode::UpArrow);
            EXPECT_EQ(in.GetKeyDown(KeyCode::UpArrow), f.wentDown);
            EXPECT_EQ(in.GetKey(KeyCode::UpArrow), f.held);
            EXPECT_EQ(in.GetKeyUp(KeyCode::UpArrow), f.wentUp);
            EXPECT_FALSE(in.GetKeyDown(KeyCode::DownArrow));
            in.NextFrame();
        }
    }
}

// The pad's buttons have edges as keys do; the left stick reads as four more buttons, pressed past
// half way and let go only under a third, so a stick resting a little off centre presses nothing
// and one held near the threshold does not chatter.
TEST(InputStatePad, StickPushesAreButtonsWithAGapBetweenPressAndRelease) {
    using eng::PadAxis;
    using eng::PadButton;
    struct Step {
        float x;
        bool leftDown, leftHeld, rightHeld;
    };
    const Step steps[] = {{-0.2f, false, false, false}, {-0.6f, true, true, false},
                          {-0.4f, false, true, false},  {-0.45f, false, true, false},
                          {-0.1f, false, false, false}, {-0.55f, true, true, false},
                          {0.9f, false, false, true},   {0.0f, false, false, false}};
    InputState in;
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        in.PadAxisMoved(PadAxis::LeftX, s.x);
        EXPECT_EQ(in.GetPadButtonDown(PadButton::StickLeft), s.leftDown);
        EXPECT_EQ(in.GetPadButton(PadButton::StickLeft), s.leftHeld);
        EXPECT_EQ(in.GetPadButton(PadButton::StickRight), s.rightHeld);
        EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::LeftX), s.x);
        in.NextFrame();
    }
    in.PadButtonDown(PadButton::A);
    in.PadButtonDown(PadButton::A);  // reported twice: one press
    EXPECT_TRUE(in.GetPadButtonDown(PadButton::A));
    EXPECT_TRUE(in.anyKeyOrPadDown());
    in.NextFrame();
    EXPECT_FALSE(in.GetPadButtonDown(PadButton::A));
    EXPECT_TRUE(in.GetPadButton(PadButton::A));
    EXPECT_FALSE(in.anyKeyOrPadDown());
    in.PadAxisMoved(PadAxis::LeftY, 1);
    in.FocusChanged(false);  // a lost window lets go of the pad too
    EXPECT_FALSE(in.GetPadButton(PadButton::A));
    EXPECT_FALSE(in.GetPadButton(PadButton::StickDown));
    EXPECT_EQ(in.GetPadAxis(PadAxis::LeftY), 0);
    EXPECT_EQ(eng::PadButtonFromName("DpadLeft"), PadButton::DpadLeft);
    EXPECT_EQ(eng::PadAxisFromName("LeftY"), PadAxis::LeftY);
}

using namespace eng;

TEST_F(EngineTest, KeysAndMouseEdgesLastOneFrame) {
    engine.input().KeyDown(KeyCode::LeftArrow);
    bool downSeen = false, heldSeen = false;
    // Samples the static Input calls from inside Update, as game code does. An edge seen once
    // stays in the down flag until the test resets it.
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
    // Without this reset the flag from the first frame would remain, and the next check could not
    // tell that the edge had ended.
    downSeen = false;
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(downSeen);
    EXPECT_TRUE(heldSeen);
    EXPECT_EQ(KeyFromName("Left"), KeyCode::LeftArrow);
    EXPECT_EQ(KeyFromName("Q"), KeyCode::Q);
    EXPECT_EQ(KeyFromName("Banana"), KeyCode::None);
}

}  // namespace
