/*
 * Keeps one table of bindings in memory, which the input queries read and the preference store
 * backs. Load fills the table from the store, taking the stored set only if it passes as a whole.
 * The bind calls refuse reserved keys and keys already in use, then change the table and write
 * that action back. Store and Load share one text format, so the two must change together.
 */
#include "game/settings/controls.h"

#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"

namespace game {

using eng::KeyCode;
using eng::PadButton;

// Listed in the order of Action, since the enum's value is the index. The table is usable before
// the first Load.
std::array<Binding, kActionCount> Controls::bound_ = {
    Controls::Default(Action::Left), Controls::Default(Action::Right), Controls::Default(Action::Jump),
    Controls::Default(Action::Roll), Controls::Default(Action::Pause)};

namespace {

// The action must be one of the real five: Count would index past the end of the tables.
int Index(Action a) {
    return static_cast<int>(a);
}

// The stick's push that does the same as the d-pad for each action.
PadButton StickFor(Action a) {
    // Pause has no stick push; None makes Pressed and PressedBy skip the stick test.
    switch (a) {
        case Action::Left:
            return PadButton::StickLeft;
        case Action::Right:
            return PadButton::StickRight;
        case Action::Jump:
            return PadButton::StickUp;
        case Action::Roll:
            return PadButton::StickDown;
        default:
            return PadButton::None;
    }
}

// Keys the game itself gives a meaning: they start the run, press and move the focus, take the
// boosters, go full screen. Escape pauses and goes back, so only pause may have it.
std::string ReservedKey(Action a, KeyCode k) {
    // Returns the reason for a refusal, or an empty string when the key may be bound. BindKey
    // shows the reason to its caller, while Load only tests whether it is empty.
    switch (k) {
        case KeyCode::Return:
            return "Enter starts the run and presses buttons";
        case KeyCode::Tab:
        case KeyCode::LeftShift:
        case KeyCode::RightShift:
            return eng::KeyName(k) + " moves the focus";
        case KeyCode::Alpha1:
        case KeyCode::Alpha2:
            return eng::KeyName(k) + " takes a booster";
        case KeyCode::F11:
            return "F11 switches full screen";
        case KeyCode::Escape:
            return a == Action::Pause ? "" : "Escape pauses and goes back";
        default:
            return "";
    }
}

std::string ReservedPad(PadButton b) {
    switch (b) {
        case PadButton::X:
        case PadButton::Y:
            return eng::PadButtonName(b) + " takes a booster";
        case PadButton::Guide:
            return "Guide belongs to the system";
        default:
            // Relies on the enum's order: every value from StickLeft upwards is refused, so a
            // bindable button must come before it.
            return b >= PadButton::StickLeft ? "the stick always steers" : "";
    }
}

// Splits on whitespace, and runs of spaces count as one gap, so a key or button name must be a
// single word to survive storing.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

const char* Controls::ActionName(Action a) {
    // In the order of Action. These words are also part of the preference keys, so changing one
    // loses the bindings stored under it.
    static const char* names[] = {"Left", "Right", "Jump", "Roll", "Pause"};
    return names[Index(a)];
}

std::string Controls::KeysPref(Action a) {
    return std::string("Control") + ActionName(a) + "Keys";
}

std::string Controls::PadPref(Action a) {
    return std::string("Control") + ActionName(a) + "Pad";
}

// The defaults are used without any check, so they must not share a key or button between actions
// or use a reserved one.
Binding Controls::Default(Action a) {
    switch (a) {
        case Action::Left:
            return {{KeyCode::A, KeyCode::LeftArrow}, {PadButton::DpadLeft, PadButton::None}};
        case Action::Right:
            return {{KeyCode::D, KeyCode::RightArrow}, {PadButton::DpadRight, PadButton::None}};
        case Action::Jump:
            return {{KeyCode::W, KeyCode::UpArrow}, {PadButton::A, PadButton::DpadUp}};
        case Action::Roll:
            return {{KeyCode::S, KeyCode::DownArrow}, {PadButton::B, PadButton::DpadDown}};
        default:
            return {{KeyCode::Escape, KeyCode::None}, {PadButton::Start, PadButton::None}};
    }
}

const Binding& Controls::Bound(Action a) {
    return bound_[Index(a)];
}

std::string Controls::KeyLabel(KeyCode k) {
    return k == KeyCode::None ? "-" : eng::KeyName(k);
}

std::string Controls::PadLabel(PadButton b) {
    return b == PadButton::None ? "-" : eng::PadButtonName(b);
}

void Controls::Load() {
    // The stored set is built and checked here, apart from the live bindings.
    std::array<Binding, kActionCount> read;
    bool damaged = false;
    for (int i = 0; i < kActionCount; ++i) {
        const Action a = static_cast<Action>(i);
        read[i] = Default(a);
        auto slots = [&](const std::string& key, auto& out, auto parse) {
            const std::string stored = eng::PlayerPrefs::GetString(key, "");
            // Nothing stored is not damage: this action just keeps the defaults set above.
            if (stored.empty()) return;
            const std::vector<std::string> w = Words(stored);
            // The count is checked first, so the loop below cannot index past the two slots.
            bool good = w.size() == out.size();
            // Parsing writes straight into the slot and stops at the first bad word. A half-filled
            // binding may remain, which the reset to defaults further down overwrites.
            for (std::size_t s = 0; good && s < w.size(); ++s) good = parse(w[s], out[s]);
            if (!good) {
                eng::Debug::LogError("Controls: stored " + key + " \"" + stored + "\" is not two " +
                                     (key == KeysPref(a) ? "keys" : "pad buttons") + "; using the defaults");
                damaged = true;
            }
        };
        slots(KeysPref(a), read[i].keys, [&](const std::string& w, KeyCode& k) {
            // The reserved keys are tested here too, as the store may hold a value that BindKey
            // did not write. An empty slot passes, since None is not reserved.
            k = w == "-" ? KeyCode::None : eng::KeyFromName(w);
            return (w == "-" || k != KeyCode::None) && ReservedKey(a, k).empty();
        });
        slots(PadPref(a), read[i].pads, [](const std::string& w, PadButton& b) {
            b = w == "-" ? PadButton::None : eng::PadButtonFromName(w);
            return (w == "-" || b != PadButton::None) && ReservedPad(b).empty();
        });
    }
    // One key, one action: a store that gives a key to two actions is not used at all.
    for (int i = 0; i < kActionCount && !damaged; ++i)
        for (int j = i + 1; j < kActionCount && !damaged; ++j)
            for (int s = 0; s < 2; ++s)
                for (int t = 0; t < 2; ++t) {
                    // Empty slots are skipped, or two actions with a free second slot would clash.
                    // With A stored for both Left and Jump, i = 0 and j = 2 meet here and the
                    // whole set is dropped.
                    const bool key = read[i].keys[s] != KeyCode::None && read[i].keys[s] == read[j].keys[t];
                    const bool pad = read[i].pads[s] != PadButton::None && read[i].pads[s] == read[j].pads[t];
                    // The two inner loops run on after a clash, so this test keeps the log to one
                    // message.
                    if ((key || pad) && !damaged) {
                        eng::Debug::LogError(std::string("Controls: the stored controls give ") +
                                             (key ? KeyLabel(read[i].keys[s]) : PadLabel(read[i].pads[s])) +
                                             " to both " + ActionName(static_cast<Action>(i)) + " and " +
                                             ActionName(static_cast<Action>(j)) + "; using the defaults");
                        damaged = true;
                    }
                }
    // One bad value or clash resets all five actions, not just the one at fault, because a default
    // put back alone could clash with another action's stored key.
    if (damaged)
        for (int i = 0; i < kActionCount; ++i) read[i] = Default(static_cast<Action>(i));
    bound_ = read;
}

bool Controls::Pressed(Action a) {
    const eng::InputState& in = eng::Engine::Current().input();
    const Binding& b = bound_[Index(a)];
    for (KeyCode k : b.keys)
        if (k != KeyCode::None && in.GetKeyDown(k)) return true;
    for (PadButton p : b.pads)
        if (p != PadButton::None && in.GetPadButtonDown(p)) return true;
    // The stick is tested apart from the bindings, so it steers whatever buttons the player has
    // chosen.
    const PadButton stick = StickFor(a);
    return stick != PadButton::None && in.GetPadButtonDown(stick);
}

std::string Controls::PressedBy(Action a) {
    // Tests in the same order as Pressed: keys, pad buttons, then the stick. If several went down
    // in one frame, the first found is named.
    const eng::InputState& in = eng::Engine::Current().input();
    const Binding& b = bound_[Index(a)];
    for (KeyCode k : b.keys)
        if (k != KeyCode::None && in.GetKeyDown(k)) return eng::KeyName(k);
    for (PadButton p : b.pads)
        if (p != PadButton::None && in.GetPadButtonDown(p)) return eng::PadButtonName(p);
    const PadButton stick = StickFor(a);
    return stick != PadButton::None && in.GetPadButtonDown(stick) ? eng::PadButtonName(stick) : "";
}

// The store is left alone, so the next Load brings the player's choice back.
void Controls::UseDefaults() {
    for (int i = 0; i < kActionCount; ++i) bound_[i] = Default(static_cast<Action>(i));
}

KeyCode Controls::KeyFor(Action a, int slot) {
    const Binding& b = bound_[Index(a)];
    // Any slot other than 1 counts as slot 0.
    const KeyCode k = b.keys[slot == 1 ? 1 : 0];
    // An empty slot falls back to the other one, in either direction; the result is None only when
    // both are empty.
    return k == KeyCode::None ? b.keys[0] == KeyCode::None ? b.keys[1] : b.keys[0] : k;
}

std::string Controls::BindKey(Action a, int slot, KeyCode k) {
    // None is refused, so this call can replace a key but not clear a slot.
    if (slot < 0 || slot > 1 || k == KeyCode::None) return "no such key";
    if (std::string why = ReservedKey(a, k); !why.empty()) return why + ": it cannot be bound";
    // Only the very slot being set is exempt, so rebinding it to its own key succeeds. With Left
    // on A and LeftArrow, putting A in slot 1 is refused, as slot 0 already has it.
    for (int i = 0; i < kActionCount; ++i)
        for (int s = 0; s < 2; ++s)
            if (bound_[i].keys[s] == k && !(i == Index(a) && s == slot))
                return KeyLabel(k) + " already does " + ActionName(static_cast<Action>(i));
    bound_[Index(a)].keys[slot] = k;
    Store(a);
    return "";
}

std::string Controls::BindPad(Action a, int slot, PadButton b) {
    if (slot < 0 || slot > 1 || b == PadButton::None || b == PadButton::Count) return "no such button";
    if (std::string why = ReservedPad(b); !why.empty()) return why + ": it cannot be bound";
    // Same rule as for keys: a button may sit in one slot of one action.
    for (int i = 0; i < kActionCount; ++i)
        for (int s = 0; s < 2; ++s)
            if (bound_[i].pads[s] == b && !(i == Index(a) && s == slot))
                return PadLabel(b) + " already does " + ActionName(static_cast<Action>(i));
    bound_[Index(a)].pads[slot] = b;
    Store(a);
    return "";
}

// Unlike UseDefaults this overwrites the stored choice, so the next Load finds the defaults as
// well.
void Controls::ResetToDefaults() {
    for (int i = 0; i < kActionCount; ++i) {
        bound_[i] = Default(static_cast<Action>(i));
        Store(static_cast<Action>(i));
    }
}

void Controls::Store(Action a) {
    const Binding& b = bound_[Index(a)];
    // Writes exactly two words, with "-" for an empty slot, as Load demands. Jump's default pads
    // become the names of A and DpadUp with a space between.
    eng::PlayerPrefs::SetString(KeysPref(a), KeyLabel(b.keys[0]) + " " + KeyLabel(b.keys[1]));
    eng::PlayerPrefs::SetString(PadPref(a), PadLabel(b.pads[0]) + " " + PadLabel(b.pads[1]));
}

}  // namespace game
