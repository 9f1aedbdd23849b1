#pragma once
// The full-screen button (Settings, the pause panel): asks the device to show the game full screen
// or back in its window or tab. Only built where the device can (a browser tab that allows it, a
// desktop window); an installed web app is full screen already.
#include "engine/core/component.h"

namespace game {

class ScreenMode : public eng::Behaviour {
public:
    static constexpr const char* kLabel = "Full screen";
    void ToggleFullScreen();
    static bool Available();
};

}  // namespace game
