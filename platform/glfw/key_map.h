#pragma once
// Private to platform/glfw/.
// GLFW's keys as the engine names them.
#include "engine/input/key_code.h"

namespace platform {

// KeyCode::None for keys the game does not use.
eng::KeyCode KeyFromGlfw(int glfwKey);

}  // namespace platform
