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
    Count
};

// "A".."Z", "Left", "Right", "Up", "Down", "Space", "Escape", "Enter"; None when unknown.
KeyCode KeyFromName(const std::string& name);
std::string KeyName(KeyCode k);

}  // namespace eng
