#include "content/hud/pause_shortcut.h"

#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/settings/controls.h"

namespace content {

void PauseShortcut::Update() {
    eng::Engine& engine = eng::Engine::Current();
    if (game::Controls::Pressed(game::Action::Pause)) {
        if (resumeButton && engine.ui().WhyNotPressable(*resumeButton).empty())
            resumeButton->Press();
        else
            Pause(game::Controls::PressedBy(game::Action::Pause));
    } else if (engine.input().focusLost())
        Pause("focus lost");
}

void PauseShortcut::Pause(const std::string& cause) {
    eng::Engine& engine = eng::Engine::Current();
    // Before the first tap, behind the continue offer or a panel, the pause button is covered:
    // a key must not reach what a finger could not.
    std::string why = pauseButton ? engine.ui().WhyNotPressable(*pauseButton) : "there is no pause button";
    if (why.empty()) {
        pauseButton->Press();
        return;
    }
    engine.log().Write(eng::LogLevel::Info, cause + ": nothing to pause (" + why + ")", engine.frameCount());
}

}  // namespace content
