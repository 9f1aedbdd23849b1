#include "engine/input/input_state.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace eng {

static const char* kNames[] = {"None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                               "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Left",
                               "Right", "Up", "Down", "Space", "Escape", "Enter", "F11"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(KeyCode::Count));

KeyCode KeyFromName(const std::string& name) {
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string KeyName(KeyCode k) { return kNames[static_cast<int>(k)]; }

void InputState::NextFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_ = mouseUp_ = false;
    // Until the platform reports again, a touch that ended or was cancelled is gone and the
    // others hold still.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

void InputState::KeyDown(KeyCode k) {
    if (!held_[Index(k)]) down_[Index(k)] = true;
    held_[Index(k)] = true;
}

void InputState::KeyUp(KeyCode k) {
    if (held_[Index(k)]) up_[Index(k)] = true;
    held_[Index(k)] = false;
}

void InputState::MouseDown(Vector2 pos) {
    mousePos_ = pos;
    if (!mouseHeld_) mouseDown_ = true;
    mouseHeld_ = true;
}

void InputState::MouseUp(Vector2 pos) {
    mousePos_ = pos;
    if (mouseHeld_) mouseUp_ = true;
    mouseHeld_ = false;
}

static InputState& In() { return Engine::Current().input(); }
bool Input::GetKeyDown(KeyCode k) { return In().GetKeyDown(k); }
bool Input::GetKey(KeyCode k) { return In().GetKey(k); }
bool Input::GetKeyUp(KeyCode k) { return In().GetKeyUp(k); }
bool Input::GetMouseButtonDown(int b) { return In().GetMouseButtonDown(b); }
bool Input::GetMouseButton(int b) { return In().GetMouseButton(b); }
bool Input::GetMouseButtonUp(int b) { return In().GetMouseButtonUp(b); }
Vector3 Input::mousePosition() { return {In().mousePosition().x, In().mousePosition().y, 0}; }
int Input::touchCount() { return In().touchCount(); }
Touch Input::GetTouch(int i) { return In().GetTouch(i); }

}  // namespace eng
