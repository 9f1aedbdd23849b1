// The player's controls: rebinding with conflicts refused, what the store keeps, and a damaged
// store read without losing it.
#include "game/settings/controls.h"

#include <gtest/gtest.h>

#include "engine/input/input_state.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"

namespace game {
namespace {

using eng::KeyCode;
using eng::PadButton;

// Tests the mapping from keys and pad buttons to actions. The bindings are static, so they return
// to the defaults before and after each test; PressedBy then simulates one press and asks whether
// an action saw it.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { Controls::UseDefaults(); }
    void TearDown() override { Controls::UseDefaults(); }
    bool PressedBy(KeyCode k, Action a) {
        engine.input().KeyDown(k);
        const bool on = Controls::Pressed(a);
        engine.input().KeyUp(k);
        // Moving the input to its next frame ends this press; otherwise the following query could
        // still see it. No engine frame runs, only the input advances.
        engine.input().NextFrame();
        return on;
    }
    bool PressedBy(PadButton b, Action a) {
        engine.input().PadButtonDown(b);
        const bool on = Controls::Pressed(a);
        engine.input().PadButtonUp(b);
        engine.input().NextFrame();
        return on;
    }
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
};

TEST_F(ControlsTest, TheDefaultsAreTheKeysAndPadButtonsOfOld) {
    const std::pair<KeyCode, Action> keys[] = {
        {KeyCode::A, Action::Left},      {KeyCode::LeftArrow, Action::Left},
        {KeyCode::D, Action::Right},     {KeyCode::RightArrow, Action::Right},
        {KeyCode::W, Action::Jump},      {KeyCode::UpArrow, Action::Jump},
        {KeyCode::S, Action::Roll},      {KeyCode::DownArrow, Action::Roll},
        {KeyCode::Escape, Action::Pause}};
    for (auto [k, a] : keys) {
        EXPECT_TRUE(PressedBy(k, a)) << eng::KeyName(k);
        // Each key must trigger its own action and no other, so every remaining action is asked as
        // well.
        for (int other = 0; other < kActionCount; ++other)
            if (static_cast<Action>(other) != a) {
                EXPECT_FALSE(PressedBy(k, static_cast<Action>(other))) << eng::KeyName(k);
            }
    }
    const std::pair<PadButton, Action> pads[] = {
        {PadButton::DpadLeft, Action::Left}, {PadButton::DpadRight, Action::Right},
        {PadButton::A, Action::Jump},        {PadButton::DpadUp, Action::Jump},
        {PadButton::B, Action::Roll},        {PadButton::DpadDown, Action::Roll},
        {PadButton::Start, Action::Pause}};
    for (auto [b, a] : pads) EXPECT_TRUE(PressedBy(b, a)) << eng::PadButtonName(b);
    // The stick is pushed fully left and never centred again, so this check comes last: Left would
    // stay pressed for anything after it.
    engine.input().PadAxisMoved(eng::PadAxis::LeftX, -1);
    EXPECT_TRUE(Controls::Pressed(Action::Left)) << "the stick steers";
}

TEST_F(ControlsTest, ARebindIsStoredTakesEffectAndFreesTheOldKey) {
    // An empty string means the binding was accepted; a refusal returns the reason as text. Slot 0
    // held A, and slot 1 keeps the left arrow.
    EXPECT_EQ(Controls::BindKey(Action::Left, 0, KeyCode::J), "");
    EXPECT_TRUE(PressedBy(KeyCode::J, Action::Left));
    EXPECT_FALSE(PressedBy(KeyCode::A, Action::Left));
    // Both slots are stored in order as key names separated by a space, and the left arrow's name
    // is "Left".
    EXPECT_EQ(eng::PlayerPrefs::GetString("ControlLeftKeys"), "J Left");
    // A fresh read of the store (the next scene) keeps it.
    Controls::UseDefaults();
    // UseDefaults changes only the bindings in memory, so J can come back here only from the
    // store.
    Controls::Load();
    EXPECT_TRUE(PressedBy(KeyCode::J, Action::Left));
    // The freed key can go to another action now.
    EXPECT_EQ(Controls::BindKey(Action::Jump, 1, KeyCode::A), "");
    EXPECT_TRUE(PressedBy(KeyCode::A, Action::Jump));
    EXPECT_EQ(Controls::BindPad(Action::Roll, 0, PadButton::RightBumper), "");
    EXPECT_TRUE(PressedBy(PadButton::RightBumper, Action::Roll));
    // Slot 0 was B; the second button is untouched.
    EXPECT_EQ(eng::PlayerPrefs::GetString("ControlRollPad"), "RightBumper DpadDown");

    // Unlike UseDefaults this also writes the store. A returns to Left although Jump had taken it
    // over in the meantime.
    Controls::ResetToDefaults();
    EXPECT_TRUE(PressedBy(KeyCode::A, Action::Left));
    EXPECT_EQ(eng::PlayerPrefs::GetString("ControlLeftKeys"), "A Left");
}

// A key is refused when another action holds it or when the game reserves it, and a refusal leaves
// the store untouched. The refused cases run first, while nothing has been stored yet.
TEST_F(ControlsTest, ConflictsAndTheGamesOwnKeysAreRefused) {
    struct Case {
        Action action;
        int slot;
        KeyCode key;
        const char* why;
    } cases[] = {
        {Action::Left, 0, KeyCode::W, "W already does Jump"},
        {Action::Jump, 0, KeyCode::Return, "Enter starts the run and presses buttons: it cannot be bound"},
        {Action::Roll, 1, KeyCode::Tab, "Tab moves the focus: it cannot be bound"},
        {Action::Right, 0, KeyCode::Alpha1, "1 takes a booster: it cannot be bound"},
        {Action::Jump, 1, KeyCode::Escape, "Escape pauses and goes back: it cannot be bound"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Controls::BindKey(c.action, c.slot, c.key), c.why);
        EXPECT_EQ(eng::PlayerPrefs::GetString(Controls::KeysPref(c.action)), "") << "nothing stored";
    }
    EXPECT_EQ(Controls::BindPad(Action::Jump, 0, PadButton::B), "B already does Roll");
    EXPECT_EQ(Controls::BindPad(Action::Jump, 0, PadButton::X), "X takes a booster: it cannot be bound");
    // Binding a slot to the key it already has is no conflict with itself.
    EXPECT_EQ(Controls::BindKey(Action::Left, 1, KeyCode::LeftArrow), "") << "what it already holds";
    // Pause has only Escape by default, so P fills its free second slot.
    EXPECT_EQ(Controls::BindKey(Action::Pause, 1, KeyCode::P), "");
    EXPECT_TRUE(PressedBy(KeyCode::P, Action::Pause));
}

TEST_F(ControlsTest, ADamagedOrConflictingStoreIsReportedAndTheDefaultsPlayWhileItIsKept) {
    // Each entry is wrong in its own way: a name that is no key, one name where two belong, three
    // names, a reserved key, and W, which Jump already holds by default.
    const std::pair<const char*, const char*> damaged[] = {{"ControlLeftKeys", "Banana Left"},
                                                           {"ControlJumpKeys", "W"},
                                                           {"ControlRollPad", "B C D"},
                                                           {"ControlRightKeys", "Enter Right"},
                                                           {"ControlRollKeys", "W Down"}};
    for (auto [key, value] : damaged) {
        SCOPED_TRACE(key);
        eng::PlayerPrefs::SetString(key, value);
        // Emptied before each load, so the single entry expected below belongs to this damage
        // alone.
        engine.log().Clear();
        Controls::Load();
        ASSERT_EQ(engine.log().entries().size(), 1u);
        EXPECT_EQ(engine.log().entries()[0].level, eng::LogLevel::Error);
        // rfind with position 0 tests only the start of the text, so this checks the prefix.
        EXPECT_EQ(engine.log().entries()[0].text.rfind("Controls: ", 0), 0u)
            << engine.log().entries()[0].text;
        EXPECT_TRUE(PressedBy(KeyCode::A, Action::Left));
        EXPECT_TRUE(PressedBy(KeyCode::W, Action::Jump));
        EXPECT_TRUE(PressedBy(KeyCode::S, Action::Roll));
        // Loading must not repair or overwrite the damaged text, even though the defaults are in
        // play.
        EXPECT_EQ(eng::PlayerPrefs::GetString(key), value) << "kept as it was";
        // Cleared so that the next round meets just one damaged entry.
        eng::PlayerPrefs::SetString(key, "");
    }
}

}  // namespace
}  // namespace game
