#pragma once
// The run's actions (left, right, jump, roll, pause) and the keys and pad buttons that do them:
// two keys and two pad buttons each, the player's choice kept in the preference store and read
// again at the start of every scene. The left stick always steers as the d-pad does.
#include <array>
#include <string>

#include "engine/input/key_code.h"

namespace game {

enum class Action { Left, Right, Jump, Roll, Pause, Count };
inline constexpr int kActionCount = static_cast<int>(Action::Count);

struct Binding {
    std::array<eng::KeyCode, 2> keys{};    // KeyCode::None: an empty slot
    std::array<eng::PadButton, 2> pads{};  // PadButton::None: an empty slot
};

class Controls {
public:
    // "Left", "Right", "Jump", "Roll", "Pause": the Controls page's labels.
    static const char* ActionName(Action a);
    // The preference keys: "ControlLeftKeys" holds "A Left", "ControlLeftPad" holds "DpadLeft";
    // names as eng::KeyName / eng::PadButtonName give them, "-" for an empty slot.
    static std::string KeysPref(Action a);
    static std::string PadPref(Action a);

    static Binding Default(Action a);
    // As read at the last Load().
    static const Binding& Bound(Action a);
    // Reads every action's binding from the store; a stored value that names no key (or the same
    // key as another action) is reported in the log and that action keeps its defaults.
    static void Load();

    // One of the action's keys or pad buttons went down this frame (the left stick counts as the
    // d-pad for left, right, jump and roll).
    static bool Pressed(Action a);
    // The name of the key or pad button that did it this frame ("Escape", "Start"), or "".
    static std::string PressedBy(Action a);
    // Back to the defaults in memory only, as a fresh process starts.
    static void UseDefaults();
    // The key the autopilot presses for an action: slot 0 or 1, or slot 0 when slot 1 is empty.
    static eng::KeyCode KeyFor(Action a, int slot);

    // Binds a key or a pad button to one slot of an action and stores it: "" when done, else why
    // not ("Enter starts and presses: it cannot be bound", "Left already does Jump"). Binding a
    // slot to what it already holds is done.
    static std::string BindKey(Action a, int slot, eng::KeyCode k);
    static std::string BindPad(Action a, int slot, eng::PadButton b);
    // Every action back to its defaults, stored.
    static void ResetToDefaults();

    // "A / Left", "DpadLeft / -": a slot list as the page shows it.
    static std::string KeyLabel(eng::KeyCode k);
    static std::string PadLabel(eng::PadButton b);

private:
    static void Store(Action a);
    static std::array<Binding, kActionCount> bound_;
};

}  // namespace game
