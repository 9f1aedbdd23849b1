#pragma once
// Private to content/.
// A widget with a place of its own on a screen wider than tall (on a canvas with a landscape
// reference); upright again, it goes back to the place it was made at. Upright from the start,
// it leaves the widget as it was made.
#include "content/ui/ui_widgets.h"
#include "engine/core/component.h"

namespace content::ui {

class LandscapePlace : public eng::Behaviour {
public:
    Place landscape;

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    Place upright_{};
    bool known_ = false;
    bool onSide_ = false;
};

// Gives a widget its place on its side (the upright one is where it was made).
LandscapePlace& PlaceOnSide(eng::GameObject& widget, Place landscape);

}  // namespace content::ui
