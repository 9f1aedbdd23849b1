#pragma once
// A widget with a place of its own on a screen wider than tall (on a canvas with a landscape
// reference); upright, it goes back to the place it was made at.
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
    int laidOut_ = 0;  // 0 none yet, 1 upright, 2 on its side
};

}  // namespace content::ui
