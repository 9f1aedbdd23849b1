/*
 * Converts between key codes and their text names through one table indexed by the enum's value,
 * so the table must keep KeyCode's order.
 */
#include "engine/input/key_code.h"

namespace eng {

static const char* kNames[] = {"None", "A",     "B",  "C",    "D",     "E",      "F",     "G",  "H",
                               "I",    "J",     "K",  "L",    "M",     "N",      "O",     "P",  "Q",
                               "R",    "S",     "T",  "U",    "V",     "W",      "X",     "Y",  "Z",
                               "Left", "Right", "Up", "Down", "Space", "Escape", "Enter", "F11"};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(KeyCode::Count));

KeyCode KeyFromName(const std::string& name) {
    // Skips entry 0: "None" ends in the same result as an unknown name.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string KeyName(KeyCode k) {
    return kNames[static_cast<int>(k)];
}

}  // namespace eng
