#pragma once
// Whoever watches the input as the platform (or a script, or the autopilot) gives it: every call
// of InputState's platform side, in order, before it takes effect. A run's recording is one.
#include "engine/input/key_code.h"
#include "engine/math/math.h"

namespace eng {

enum class TouchPhase;

class InputObserver {
public:
    enum class Mouse { Down, Move, Up };
    virtual ~InputObserver() = default;
    virtual void KeyChanged(KeyCode k, bool down) = 0;
    virtual void MouseChanged(Mouse what, Vector2 pos) = 0;
    virtual void TouchChanged(int fingerId, TouchPhase phase, Vector2 pos) = 0;
    virtual void FocusChanged(bool focused) = 0;
    virtual void PadButtonChanged(PadButton b, bool down) = 0;
    virtual void PadAxisChanged(PadAxis a, float value) = 0;
};

}  // namespace eng
