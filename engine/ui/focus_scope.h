#pragma once
// A screen or a panel whose buttons the keys and the pad can reach. While it is active (and no
// scope opened after it is), the arrow keys, Tab and Shift-Tab, the d-pad and the left stick move
// the focus between its pressable buttons; Enter, Space and the pad's A press the focused one
// (with no focus shown yet, the first one); Escape and the pad's B press its back button.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

class Button;

class FocusScope : public Behaviour {
public:
    Ref<Button> first;  // where the focus lands when it comes into the scope; else its first button
    Ref<Button> back;   // pressed by Escape and B (a panel's Close); none: they do nothing here

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
