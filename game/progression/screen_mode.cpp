/*
 * Asks the running engine's device services whether full screen can be toggled, and to toggle it;
 * Available() is false when there is no engine or no device.
 */
#include "game/progression/screen_mode.h"

#include "engine/runtime/engine.h"
#include "engine/system/device_services.h"

namespace game {

bool ScreenMode::Available() {
    if (!eng::Engine::HasCurrent()) return false;
    eng::DeviceServices* device = eng::Engine::Current().deviceServices();
    return device && device->CanToggleFullScreen();
}

void ScreenMode::ToggleFullScreen() {
    if (eng::DeviceServices* device = eng::Engine::Current().deviceServices()) device->ToggleFullScreen();
}

}  // namespace game
