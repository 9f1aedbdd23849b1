#include "game/runner/swipe_manager.h"

#include <cmath>

#include "engine/input/input_state.h"

namespace game {

bool SwipeManager::tap = false;
bool SwipeManager::swipeLeft = false;
bool SwipeManager::swipeRight = false;
bool SwipeManager::swipeUp = false;
bool SwipeManager::swipeDown = false;

void SwipeManager::Update() {
    tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;

    // Mouse and first touch both run every frame: a device may report either.
    // The drag starts where the press was: in a slow frame the pointer may have moved on since.
    if (eng::Input::GetMouseButtonDown(0)) {
        tap = true;
        isDraging = true;
        eng::Vector3 m = eng::Input::mousePressPosition();
        startTouch = {m.x, m.y};
    } else if (eng::Input::GetMouseButtonUp(0)) {
        Reset();
    }

    if (eng::Input::touchCount() > 0) {
        eng::Touch t = eng::Input::GetTouch(0);
        if (t.phase == eng::TouchPhase::Began) {
            tap = true;
            isDraging = true;
            startTouch = t.startPosition;
        } else if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
            Reset();
        }
    }

    swipeDelta = eng::Vector2::zero();
    if (isDraging) {
        if (eng::Input::touchCount() > 0) {
            swipeDelta = eng::Input::GetTouch(0).position - startTouch;
        } else if (eng::Input::GetMouseButton(0)) {
            eng::Vector3 m = eng::Input::mousePosition();
            swipeDelta = eng::Vector2{m.x, m.y} - startTouch;
        }
    }

    if (swipeDelta.magnitude() > kSwipeThreshold) {
        float dx = swipeDelta.x, dy = swipeDelta.y;
        // Equal components count as vertical.
        if (std::fabs(dx) > std::fabs(dy)) {
            if (dx < 0)
                swipeLeft = true;
            else
                swipeRight = true;
        } else {
            if (dy < 0)
                swipeDown = true;
            else
                swipeUp = true;
        }
        // One swipe per press: the swipe ends the drag.
        Reset();
    }
}

void SwipeManager::Reset() {
    isDraging = false;
    startTouch = eng::Vector2::zero();
    swipeDelta = eng::Vector2::zero();
}

}  // namespace game
