/*
 * Each frame, turns a fresh key or pad press into a press of the bound button, provided UiSystem
 * finds no reason against it; otherwise the input is left untaken.
 */
#include "engine/ui/button_shortcut.h"

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace eng {

void ButtonShortcut::Update() {
    World& engine = World::Current();
    InputState& in = engine.input();
    const bool down =
        (key != KeyCode::None && in.GetKeyDown(key)) || (pad != PadButton::None && in.GetPadButtonDown(pad));
    if (!down || !button || !engine.ui().WhyNotPressable(*button).empty()) return;
    in.TakeKey(key);
    in.TakePad(pad);
    button->Press();
}

}  // namespace eng
