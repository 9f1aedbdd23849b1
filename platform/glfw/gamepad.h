#pragma once
// Private to platform/glfw/.
// The first connected gamepad, read through GLFW's gamepad API (its SDL-style mappings give every
// known pad the same layout), handed to the engine's input each frame.
namespace eng {
class InputState;
}

namespace platform {

// Reads the first joystick GLFW knows as a gamepad; with none, the pad reads as let go.
void PollGamepad(eng::InputState& input);

}  // namespace platform
