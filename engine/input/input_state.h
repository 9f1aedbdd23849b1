#pragma once
// Per-frame input as the platform reports it: keys, mouse button 0 and position, touches, and the
// frame's pointer presses and releases in the order they happened.
#include <array>
#include <vector>

#include "engine/input/input_observer.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
    Vector2 startPosition;  // where it began, kept for its whole life
};

// One step of the pointer (mouse button 0 or the first touch) within a frame. The per-frame
// state says only how the frame ended; a press and its release inside one frame, or several
// presses, are seen here.
struct PointerEvent {
    enum class Kind { Press, Move, Release, Cancel };
    Kind kind = Kind::Press;
    Vector2 position;
};

class InputState {
public:
    // Called by the frame loop after a frame's callbacks: "went down/up" and the pointer events
    // last one frame.
    void NextFrame();

    // Platform side.
    void KeyDown(KeyCode k);
    void KeyUp(KeyCode k);
    void MouseDown(Vector2 pos);
    void MouseMove(Vector2 pos);
    void MouseUp(Vector2 pos);
    // Touch events one at a time, as a touch screen reports them. A touch that begins and ends
    // within one frame reads "began" in that frame and "ended" (or "cancelled") in the next, so
    // every reader of the frame state sees its press.
    void TouchBegan(int fingerId, Vector2 pos);
    void TouchMoved(int fingerId, Vector2 pos);
    void TouchEnded(int fingerId, Vector2 pos);
    void TouchCancelled(int fingerId, Vector2 pos);
    // Drops everything held (keys, mouse button, touches) without release events: the window
    // lost focus, and releases made elsewhere never reach it.
    void ReleaseAll();
    // The window (or page) lost or regained the player's attention. Losing it releases all.
    void FocusChanged(bool focused);
    // Game side: a pointer press (mouse or first touch) that begins before `until` on the frame
    // loop's clock is not a press at all, nor are its moves and release; the frame loop gives the
    // time each frame begins with SetTime. For a double click's second click on a scene the first
    // click loaded.
    void IgnorePressesUntil(double until) { ignoreUntil_ = until; }
    double ignoringPressesUntil() const { return ignoreUntil_; }
    // Told of every platform-side call before it acts (null: nobody); not owned.
    void SetObserver(InputObserver* observer) { observer_ = observer; }
    InputObserver* observer() const { return observer_; }
    void SetTime(double now) { now_ = now; }
    // Whether a pointer was released (not cancelled) in this frame.
    bool pointerReleased() const;
    // The gamepad (the first one connected). The platform reports changes only; the stick's
    // buttons (StickLeft...) come from the left stick's axes, pressed past half way and let go
    // under a third, so a resting stick that drifts a little presses nothing.
    void PadButtonDown(PadButton b);
    void PadButtonUp(PadButton b);
    void PadAxisMoved(PadAxis a, float value);
    // A platform that reads the whole pad each frame (GLFW, the browser) hands it over here:
    // buttons A..DpadLeft in PadButton order, then the six axes; only changes become events.
    static constexpr int kPadPhysicalButtons = static_cast<int>(PadButton::DpadLeft);
    void PadReport(const std::array<bool, kPadPhysicalButtons>& buttons,
                   const std::array<float, static_cast<int>(PadAxis::Count)>& axes);
    // Uses up this frame's press of a key or pad button: the reader that acted on it says so,
    // and readers after it no longer see it go down.
    void TakeKey(KeyCode k) { down_[Index(k)] = false; }
    void TakePad(PadButton b) { padDown_[PadIndex(b)] = false; }
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;

    // Game side.
    bool GetKeyDown(KeyCode k) const { return down_[Index(k)]; }
    bool GetKey(KeyCode k) const { return held_[Index(k)]; }
    bool GetKeyUp(KeyCode k) const { return up_[Index(k)]; }
    bool GetMouseButtonDown(int b) const { return b == 0 && mouseDown_; }
    bool GetMouseButton(int b) const { return b == 0 && mouseHeld_; }
    bool GetMouseButtonUp(int b) const { return b == 0 && mouseUp_; }
    Vector2 mousePosition() const { return mousePos_; }
    // Where button 0 last went down: in a slow frame the pointer may have moved on since.
    Vector2 mousePressPosition() const { return mousePressPos_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(i); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool hasFocus() const { return focused_; }
    // Focus went away this frame (window left, minimised, tab hidden).
    bool focusLost() const { return focusLost_; }
    bool GetPadButtonDown(PadButton b) const { return padDown_[PadIndex(b)]; }
    bool GetPadButton(PadButton b) const { return padHeld_[PadIndex(b)]; }
    bool GetPadButtonUp(PadButton b) const { return padUp_[PadIndex(b)]; }
    float GetPadAxis(PadAxis a) const { return a == PadAxis::Count ? 0 : axes_[static_cast<int>(a)]; }
    // Any key or pad button went down this frame (not the pointer): the player is on the keys
    // or the pad.
    bool anyKeyOrPadDown() const { return anyDown_; }
    // This frame's pointer events, oldest first.
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }

private:
    static int Index(KeyCode k) { return static_cast<int>(k); }
    static int PadIndex(PadButton b) { return static_cast<int>(b); }
    void StickButton(PadButton b, float push);
    void PadDown(PadButton b);
    void PadUp(PadButton b);
    Touch* FindTouch(int fingerId);
    void EndTouch(int fingerId, Vector2 pos, TouchPhase phase, PointerEvent::Kind kind);
    // Events of the first touch are pointer events; other fingers only show in the touch list.
    bool IsFirstTouch(int fingerId) const {
        return !touches_.empty() && touches_.front().fingerId == fingerId;
    }

    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    std::array<bool, kKeys> down_{}, held_{}, up_{};
    static constexpr int kPadButtons = static_cast<int>(PadButton::Count);
    std::array<bool, kPadButtons> padDown_{}, padHeld_{}, padUp_{};
    std::array<float, static_cast<int>(PadAxis::Count)> axes_{};
    bool anyDown_ = false;
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    Vector2 mousePos_, mousePressPos_;
    std::vector<Touch> touches_;
    // Touches that began and ended in the same frame: their end shows in the next frame.
    std::vector<Touch> pendingEnds_;
    std::vector<PointerEvent> events_;
    bool focused_ = true, focusLost_ = false;
    double now_ = 0, ignoreUntil_ = -1;
    bool mouseIgnored_ = false;  // the mouse press now held is one that does not count
    InputObserver* observer_ = nullptr;
};

// The running world's input, in the style the game's code is written in.
struct Input {
    // Where the facade finds that input: set by the world (engine/core/world.h) as it starts.
    using Source = InputState& (*)();
    static void SetSource(Source source);

    static bool GetKeyDown(KeyCode k);
    static bool GetKey(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButton(int b);
    static bool GetMouseButtonUp(int b);
    static Vector3 mousePosition();
    static Vector3 mousePressPosition();
    static int touchCount();
    static Touch GetTouch(int i);
    static bool GetPadButtonDown(PadButton b);
    static bool GetPadButton(PadButton b);
};

}  // namespace eng
