#pragma once
// Private to content/.
// The pause control (Escape and the pad's Start unless rebound) and a lost focus pause the run the
// way a player does: by pressing the pause button, and only when a press on it would reach it. On
// the pause panel the pause control presses Resume.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Button;
}

namespace content {

class PauseShortcut : public eng::Behaviour {
public:
    eng::Ref<eng::Button> pauseButton;
    eng::Ref<eng::Button> resumeButton;

    void Update() override;

private:
    // Presses the pause button if a player could; otherwise says why not in the log.
    void Pause(const std::string& cause);
};

}  // namespace content
