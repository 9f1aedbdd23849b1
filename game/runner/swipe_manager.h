#pragma once
// Turns the pointer (mouse button 0 or the first touch) into one-frame tap and swipe flags.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class SwipeManager : public eng::Behaviour {
public:
    // Process-wide; each lives from the step that raises it to the start of the next step.
    static bool tap, swipeLeft, swipeRight, swipeUp, swipeDown;

    // A drag must travel strictly further than this, in raw screen pixels, to count as a swipe.
    static constexpr float kSwipeThreshold = 70.0f;

    // Before every reader of the flags, so a swipe acts in the frame it happens, as a key does.
    SwipeManager() { executionOrder = -100; }

    bool isDraging = false;  // spelt as the scenes bind it: keep it
    eng::Vector2 startTouch;
    eng::Vector2 swipeDelta;

    void Update() override;

private:
    // With tap zones on: a press on the left or right third changes lane, on the middle third's
    // top half jumps and its bottom half rolls.
    void TapZone(eng::Vector2 at);
    void Reset();
};

}  // namespace game
