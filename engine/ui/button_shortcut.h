#pragma once
// A key and a pad button that press one button, as a finger would: only while a press on it
// would reach it (shown, interactable, not covered).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"

namespace eng {

class Button;

class ButtonShortcut : public Behaviour {
public:
    KeyCode key = KeyCode::None;
    PadButton pad = PadButton::None;
    Ref<Button> button;

    void Update() override;
};

}  // namespace eng
