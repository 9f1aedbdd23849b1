#pragma once
#include <string>

namespace eng {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Escape,
    Return,
    F11,
    Tab,
    LeftShift,
    RightShift,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

// "A".."Z", "Left", "Right", "Up", "Down", "Space", "Escape", "Enter", "F11", "Tab",
// "LeftShift", "RightShift", "0".."9"; None when unknown.
KeyCode KeyFromName(const std::string& name);
std::string KeyName(KeyCode k);

// A gamepad's buttons, named as on an Xbox-style pad (A is the bottom face button), plus the left
// stick pushed past half way in each direction, which reads as four more buttons.
enum class PadButton {
    None,
    A,
    B,
    X,
    Y,
    LeftBumper,
    RightBumper,
    Back,
    Start,
    Guide,
    LeftThumb,
    RightThumb,
    DpadUp,
    DpadRight,
    DpadDown,
    DpadLeft,
    StickLeft,
    StickRight,
    StickUp,
    StickDown,
    Count
};

// The pad's axes, -1..1 (triggers 0..1 on the desktop, -1..1 as GLFW reports them); y is down.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// "A", "B", "X", "Y", "LeftBumper", "RightBumper", "Back", "Start", "Guide", "LeftThumb",
// "RightThumb", "DpadUp", "DpadRight", "DpadDown", "DpadLeft", "StickLeft", ...; None when unknown.
PadButton PadButtonFromName(const std::string& name);
std::string PadButtonName(PadButton b);
// "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"; Count when unknown.
PadAxis PadAxisFromName(const std::string& name);
std::string PadAxisName(PadAxis a);

}  // namespace eng
