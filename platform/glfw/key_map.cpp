/*
 * Translates one GLFW key code into the engine's key code: letters and digits by shifting a range,
 * the rest through a switch, with None as the answer for what is left. It keeps no state.
 */
#include "platform/glfw/key_map.h"

#include <GLFW/glfw3.h>

namespace platform {

eng::KeyCode KeyFromGlfw(int key) {
    // GLFW numbers letters consecutively, so GLFW_KEY_C, 2 past GLFW_KEY_A, becomes the value 2
    // past KeyCode::A. The engine's letters must stay consecutive too.
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::A) + (key - GLFW_KEY_A));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Alpha0) + (key - GLFW_KEY_0));
    switch (key) {
        case GLFW_KEY_LEFT:
            return eng::KeyCode::LeftArrow;
        case GLFW_KEY_RIGHT:
            return eng::KeyCode::RightArrow;
        case GLFW_KEY_UP:
            return eng::KeyCode::UpArrow;
        case GLFW_KEY_DOWN:
            return eng::KeyCode::DownArrow;
        case GLFW_KEY_SPACE:
            return eng::KeyCode::Space;
        case GLFW_KEY_ESCAPE:
            return eng::KeyCode::Escape;
        // Both Enter keys become Return, so callers cannot tell them apart.
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return eng::KeyCode::Return;
        case GLFW_KEY_F11:
            return eng::KeyCode::F11;
        case GLFW_KEY_TAB:
            return eng::KeyCode::Tab;
        case GLFW_KEY_LEFT_SHIFT:
            return eng::KeyCode::LeftShift;
        case GLFW_KEY_RIGHT_SHIFT:
            return eng::KeyCode::RightShift;
        default:
            return eng::KeyCode::None;
    }
}

}  // namespace platform
