#pragma once
// Per-frame input as the platform reports it: keys, mouse button 0 and position, touches.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    // Called by the frame loop before a frame's callbacks: "went down/up" last one frame.
    void NextFrame();

    // Platform side.
    void KeyDown(KeyCode k);
    void KeyUp(KeyCode k);
    void MouseDown(Vector2 pos);
    void MouseMove(Vector2 pos) { mousePos_ = pos; }
    void MouseUp(Vector2 pos);
    // Touches are reported whole each frame; ended/cancelled ones vanish the frame after.
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

    // Game side.
    bool GetKeyDown(KeyCode k) const { return down_[Index(k)]; }
    bool GetKey(KeyCode k) const { return held_[Index(k)]; }
    bool GetKeyUp(KeyCode k) const { return up_[Index(k)]; }
    bool GetMouseButtonDown(int b) const { return b == 0 && mouseDown_; }
    bool GetMouseButton(int b) const { return b == 0 && mouseHeld_; }
    bool GetMouseButtonUp(int b) const { return b == 0 && mouseUp_; }
    Vector2 mousePosition() const { return mousePos_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(i); }
    const std::vector<Touch>& touches() const { return touches_; }

private:
    static int Index(KeyCode k) { return static_cast<int>(k); }
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    std::array<bool, kKeys> down_{}, held_{}, up_{};
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    Vector2 mousePos_;
    std::vector<Touch> touches_;
};

struct Input {
    static bool GetKeyDown(KeyCode k);
    static bool GetKey(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButton(int b);
    static bool GetMouseButtonUp(int b);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int i);
};

}  // namespace eng
