/*
 * Converts keys, pad buttons and pad axes to text names and back. Each table lists its names in
 * enum order, so the index of a name is the enum value: the FromName functions scan a table, the
 * others index it directly. A new enumerator needs its name at the same position, since the
 * static_asserts compare lengths and not order.
 */
#include "engine/input/key_code.h"

namespace eng {

static const char* kNames[] = {
    "None",      "A",          "B", "C",    "D",     "E",  "F",    "G",     "H",      "I",     "J",   "K",
    "L",         "M",          "N", "O",    "P",     "Q",  "R",    "S",     "T",      "U",     "V",   "W",
    "X",         "Y",          "Z", "Left", "Right", "Up", "Down", "Space", "Escape", "Enter", "F11", "Tab",
    "LeftShift", "RightShift", "0", "1",    "2",     "3",  "4",    "5",     "6",      "7",     "8",   "9"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(KeyCode::Count));

KeyCode KeyFromName(const std::string& name) {
    // Starts at 1 because "None" gives KeyCode::None through the final return anyway. The match is
    // exact, case included: "a" is unknown.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string KeyName(KeyCode k) {
    // k must be below Count, which has no entry in the table.
    return kNames[static_cast<int>(k)];
}

static const char* kPadNames[] = {"None",       "A",           "B",          "X",         "Y",
                                  "LeftBumper", "RightBumper", "Back",       "Start",     "Guide",
                                  "LeftThumb",  "RightThumb",  "DpadUp",     "DpadRight", "DpadDown",
                                  "DpadLeft",   "StickLeft",   "StickRight", "StickUp",   "StickDown"};
static_assert(sizeof(kPadNames) / sizeof(kPadNames[0]) == static_cast<int>(PadButton::Count));

static const char* kAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
static_assert(sizeof(kAxisNames) / sizeof(kAxisNames[0]) == static_cast<int>(PadAxis::Count));

PadButton PadButtonFromName(const std::string& name) {
    for (int i = 1; i < static_cast<int>(PadButton::Count); ++i)
        if (name == kPadNames[i]) return static_cast<PadButton>(i);
    return PadButton::None;
}

std::string PadButtonName(PadButton b) {
    return kPadNames[static_cast<int>(b)];
}

PadAxis PadAxisFromName(const std::string& name) {
    // Starts at 0, as the axes have no None entry: LeftX is a real axis, so Count stands for
    // unknown.
    for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i)
        if (name == kAxisNames[i]) return static_cast<PadAxis>(i);
    return PadAxis::Count;
}

std::string PadAxisName(PadAxis a) {
    return a == PadAxis::Count ? "" : kAxisNames[static_cast<int>(a)];
}

}  // namespace eng
