#include "platform/glfw/gamepad.h"

#include <GLFW/glfw3.h>

#include <array>

#include "engine/input/input_state.h"

namespace platform {

void PollGamepad(eng::InputState& input) {
    // GLFW's button order (A, B, X, Y, bumpers, back, start, guide, thumbs, d-pad up, right, down,
    // left) and axis order are the engine's own.
    static_assert(GLFW_GAMEPAD_BUTTON_LAST + 1 == eng::InputState::kPadPhysicalButtons);
    static_assert(GLFW_GAMEPAD_AXIS_LAST + 1 == static_cast<int>(eng::PadAxis::Count));
    std::array<bool, eng::InputState::kPadPhysicalButtons> buttons{};
    std::array<float, static_cast<int>(eng::PadAxis::Count)> axes{};
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        GLFWgamepadstate state;
        if (!glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &state)) continue;
        for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i] = state.buttons[i] == GLFW_PRESS;
        for (std::size_t i = 0; i < axes.size(); ++i) axes[i] = state.axes[i];
        break;
    }
    input.PadReport(buttons, axes);
}

}  // namespace platform
