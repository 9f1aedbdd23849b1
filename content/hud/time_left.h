#pragma once
// Private to content/.
// Shows the whole seconds a running timer has left ("12 s") in its text: a power-up's countdown
// slider (its value is the seconds left) or the head start's flight. The text is set only when the
// shown second changes.
#include "engine/core/component.h"

namespace eng {
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace content {

class TimeLeft : public eng::Behaviour {
public:
    eng::Slider* slider = nullptr;  // seconds left as its value, or...
    bool headStart = false;         // ...the head start's flight
    // What shows the head start's clock (shown only while it flies); null for a slider's.
    eng::GameObject* shownWhileFlying = nullptr;
    eng::Text* text = nullptr;  // where the seconds show; its own object's text when null

    void Awake() override;
    void LateUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace content
