/*
 * Turns key, mouse, touch and gamepad reports into state that holds for one frame. Platform calls
 * set held flags, one-frame down and up flags, the touch list and an ordered list of pointer
 * events; the game reads these until NextFrame clears what lasts one frame. An edge is recorded
 * only when the held state really changes, so repeated reports are harmless. The mouse and the
 * first touch feed the same event list. The static Input functions at the end forward to whichever
 * InputState the installed source returns.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace eng {

// Held keys, buttons and axes carry over. The touch steps depend on their order: old ends are
// erased first, and only then are the pending ends written in, so each of those stays readable for
// one whole frame before the next call erases it.
void InputState::NextFrame() {
    down_.fill(false);
    up_.fill(false);
    padDown_.fill(false);
    padUp_.fill(false);
    anyDown_ = false;
    mouseDown_ = mouseUp_ = false;
    focusLost_ = false;
    events_.clear();
    // Until the platform reports again, a touch that ended or was cancelled is gone and the
    // others hold still; one that began and ended in the last frame now shows its end.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    for (const Touch& end : pendingEnds_)
        if (Touch* t = FindTouch(end.fingerId)) *t = end;
    pendingEnds_.clear();
}

void InputState::KeyDown(KeyCode k) {
    if (observer_) observer_->KeyChanged(k, true);
    focused_ = true;  // keys and presses reach only a window that has the focus
    // A key that repeats while held sets no new edge; the held flag must be tested before it is
    // set below.
    if (!held_[Index(k)]) down_[Index(k)] = anyDown_ = true;
    held_[Index(k)] = true;
}

void InputState::KeyUp(KeyCode k) {
    if (observer_) observer_->KeyChanged(k, false);
    // A release for a key not held, such as one dropped by ReleaseAll, gives no up edge.
    if (held_[Index(k)]) up_[Index(k)] = true;
    held_[Index(k)] = false;
}

void InputState::MouseDown(Vector2 pos) {
    if (observer_) observer_->MouseChanged(InputObserver::Mouse::Down, pos);
    focused_ = true;
    // Whether a press counts is settled once, as it begins, and sticks until its release. With
    // ignoreUntil_ at 10.25, a press at 10.1 stays ignored even if it is let go at 11.
    if (!mouseHeld_ && now_ < ignoreUntil_) mouseIgnored_ = true;
    if (mouseIgnored_) return;
    mousePos_ = pos;
    if (!mouseHeld_) {
        mouseDown_ = true;
        mousePressPos_ = pos;
        events_.push_back({PointerEvent::Kind::Press, pos});
    }
    mouseHeld_ = true;
}

void InputState::MouseMove(Vector2 pos) {
    if (observer_) observer_->MouseChanged(InputObserver::Mouse::Move, pos);
    // The position follows the pointer even during an ignored press or with no button held; only a
    // counted drag adds an event.
    mousePos_ = pos;
    if (mouseIgnored_) return;
    if (mouseHeld_) events_.push_back({PointerEvent::Kind::Move, pos});
}

void InputState::MouseUp(Vector2 pos) {
    if (observer_) observer_->MouseChanged(InputObserver::Mouse::Up, pos);
    mousePos_ = pos;
    if (mouseIgnored_) {
        mouseIgnored_ = false;
        return;
    }
    if (mouseHeld_) {
        mouseUp_ = true;
        events_.push_back({PointerEvent::Kind::Release, pos});
    }
    mouseHeld_ = false;
}

Touch* InputState::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::TouchBegan(int fingerId, Vector2 pos) {
    if (observer_) observer_->TouchChanged(fingerId, TouchPhase::Began, pos);
    focused_ = true;
    // An ignored touch is never listed, so its moves and end find nothing.
    if (touches_.empty() && now_ < ignoreUntil_) return;
    if (Touch* t = FindTouch(fingerId))
        *t = {fingerId, pos, TouchPhase::Began, pos};
    else
        touches_.push_back({fingerId, pos, TouchPhase::Began, pos});
    // Asked after the touch is listed, since the first touch is whichever stands at the front of
    // the list. A finger already listed is overwritten in place and so keeps its rank.
    if (IsFirstTouch(fingerId)) events_.push_back({PointerEvent::Kind::Press, pos});
}

void InputState::TouchMoved(int fingerId, Vector2 pos) {
    if (observer_) observer_->TouchChanged(fingerId, TouchPhase::Moved, pos);
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    t->position = pos;
    // Began outlasts moves made in the same frame, or readers of the phase would miss the press.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (IsFirstTouch(fingerId)) events_.push_back({PointerEvent::Kind::Move, pos});
}

// Shared by end and cancel. A finger that lands at (10, 10) and lifts at (12, 10) in one frame
// reads Began at (12, 10) now and Ended next frame, with its start still (10, 10). Its pointer
// event is not delayed: the release is listed in this frame.
void InputState::EndTouch(int fingerId, Vector2 pos, TouchPhase phase, PointerEvent::Kind kind) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    if (IsFirstTouch(fingerId)) events_.push_back({kind, pos});
    if (t->phase == TouchPhase::Began) {
        // Began this frame: readers of the frame state must still see the press.
        t->position = pos;
        pendingEnds_.push_back({fingerId, pos, phase, t->startPosition});
        return;
    }
    t->position = pos;
    t->phase = phase;
}

void InputState::TouchEnded(int fingerId, Vector2 pos) {
    if (observer_) observer_->TouchChanged(fingerId, TouchPhase::Ended, pos);
    EndTouch(fingerId, pos, TouchPhase::Ended, PointerEvent::Kind::Release);
}

void InputState::TouchCancelled(int fingerId, Vector2 pos) {
    if (observer_) observer_->TouchChanged(fingerId, TouchPhase::Canceled, pos);
    EndTouch(fingerId, pos, TouchPhase::Canceled, PointerEvent::Kind::Cancel);
}

void InputState::PadButtonDown(PadButton b) {
    if (observer_) observer_->PadButtonChanged(b, true);
    PadDown(b);
}

void InputState::PadButtonUp(PadButton b) {
    if (observer_) observer_->PadButtonChanged(b, false);
    PadUp(b);
}

// Common to real buttons and those derived from the stick. The latter come here directly, so the
// observer hears only the axis change that caused them.
void InputState::PadDown(PadButton b) {
    // Count is one past the last array slot, so it must never be used as an index.
    if (b == PadButton::None || b == PadButton::Count) return;
    if (!padHeld_[PadIndex(b)]) padDown_[PadIndex(b)] = anyDown_ = true;
    padHeld_[PadIndex(b)] = true;
}

void InputState::PadUp(PadButton b) {
    if (b == PadButton::None || b == PadButton::Count) return;
    if (padHeld_[PadIndex(b)]) padUp_[PadIndex(b)] = true;
    padHeld_[PadIndex(b)] = false;
}

// Between the two thresholds nothing changes. A push of 0.55 presses, easing to 0.4 keeps it held,
// and 0.25 lets go; 0.4 reached from rest presses nothing.
void InputState::StickButton(PadButton b, float push) {
    if (push >= kStickPress)
        PadDown(b);
    else if (push < kStickRelease)
        PadUp(b);
}

void InputState::PadAxisMoved(PadAxis a, float value) {
    if (observer_) observer_->PadAxisChanged(a, value);
    if (a == PadAxis::Count) return;
    // Left as it is, NaN would fail both threshold tests in StickButton and leave a pressed
    // direction held.
    value = value == value ? std::clamp(value, -1.0f, 1.0f) : 0.0f;  // NaN: at rest
    axes_[static_cast<int>(a)] = value;
    if (a == PadAxis::LeftX) {
        // Both directions are updated on every change, so a jump from 0.8 to -0.8 releases right
        // and presses left in one call.
        StickButton(PadButton::StickLeft, -value);
        StickButton(PadButton::StickRight, value);
    } else if (a == PadAxis::LeftY) {
        StickButton(PadButton::StickUp, -value);
        StickButton(PadButton::StickDown, value);
    }
}

void InputState::PadReport(const std::array<bool, kPadPhysicalButtons>& buttons,
                           const std::array<float, static_cast<int>(PadAxis::Count)>& axes) {
    for (int i = 0; i < kPadPhysicalButtons; ++i) {
        // The report starts at the first real button, whose enum value is 1, hence the shift by
        // one.
        const auto b = static_cast<PadButton>(i + 1);
        if (buttons[static_cast<std::size_t>(i)] != padHeld_[PadIndex(b)])
            buttons[static_cast<std::size_t>(i)] ? PadButtonDown(b) : PadButtonUp(b);
    }
    for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i)
        if (axes[static_cast<std::size_t>(i)] != axes_[static_cast<std::size_t>(i)])
            PadAxisMoved(static_cast<PadAxis>(i), axes[static_cast<std::size_t>(i)]);
}

void InputState::ReleaseAll() {
    held_.fill(false);
    padHeld_.fill(false);
    axes_.fill(0);
    // The cancel closes a press already listed, and its position is read before the state is
    // cleared. No up edges are set, so held input simply stops.
    if (mouseHeld_) events_.push_back({PointerEvent::Kind::Cancel, mousePos_});
    mouseHeld_ = false;
    mouseIgnored_ = false;
    if (!touches_.empty()) events_.push_back({PointerEvent::Kind::Cancel, touches_.front().position});
    touches_.clear();
    pendingEnds_.clear();
}

bool InputState::pointerReleased() const {
    // Reads the events rather than touch phases, so a tap within one frame counts at once and an
    // ignored press never does.
    for (const PointerEvent& e : events_)
        if (e.kind == PointerEvent::Kind::Release) return true;
    return false;
}

void InputState::FocusChanged(bool focused) {
    if (observer_) observer_->FocusChanged(focused);
    // Only the change from focused to unfocused releases input; a repeated loss does nothing more.
    if (!focused && focused_) {
        focusLost_ = true;
        ReleaseAll();
    }
    focused_ = focused;
}

namespace {
Input::Source g_source = nullptr;
}  // namespace

void Input::SetSource(Source source) {
    g_source = source;
}

// The source is asked on each call and nothing is cached, so a newly set source takes effect at
// once. Reading input before one is set ends the process.
static InputState& In() {
    if (!g_source) {
        std::fprintf(stderr, "trilane: no engine is running\n");
        std::abort();
    }
    return g_source();
}
bool Input::GetKeyDown(KeyCode k) {
    return In().GetKeyDown(k);
}
bool Input::GetPadButtonDown(PadButton b) {
    return In().GetPadButtonDown(b);
}
bool Input::GetPadButton(PadButton b) {
    return In().GetPadButton(b);
}
bool Input::GetKey(KeyCode k) {
    return In().GetKey(k);
}
bool Input::GetKeyUp(KeyCode k) {
    return In().GetKeyUp(k);
}
bool Input::GetMouseButtonDown(int b) {
    return In().GetMouseButtonDown(b);
}
bool Input::GetMouseButton(int b) {
    return In().GetMouseButton(b);
}
bool Input::GetMouseButtonUp(int b) {
    return In().GetMouseButtonUp(b);
}
Vector3 Input::mousePosition() {
    return {In().mousePosition().x, In().mousePosition().y, 0};
}
Vector3 Input::mousePressPosition() {
    return {In().mousePressPosition().x, In().mousePressPosition().y, 0};
}
int Input::touchCount() {
    return In().touchCount();
}
// Returns a copy, which stays valid after the list changes. An index outside 0 to touchCount() - 1
// throws std::out_of_range.
Touch Input::GetTouch(int i) {
    return In().GetTouch(i);
}

}  // namespace eng
