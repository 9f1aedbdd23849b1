#include "game/runner/swipe_manager.h"

#include <cmath>

#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "game/run/player_manager.h"
#include "game/settings/accessibility.h"

namespace game {

bool SwipeManager::tap = false;
bool SwipeManager::swipeLeft = false;
bool SwipeManager::swipeRight = false;
bool SwipeManager::swipeUp = false;
bool SwipeManager::swipeDown = false;

void SwipeManager::Update() {
    tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;
    eng::InputState& in = eng::Engine::Current().input();

    // Space, Enter and the pad's A start the run as a tap does; that press is used up, so it
    // does not also jump.
    if (!PlayerManager::isGameStarted) {
        for (eng::KeyCode k : {eng::KeyCode::Space, eng::KeyCode::Return})
            if (in.GetKeyDown(k)) {
                tap = true;
                in.TakeKey(k);
            }
        if (in.GetPadButtonDown(eng::PadButton::A)) {
            tap = true;
            in.TakePad(eng::PadButton::A);
        }
    }

    // Mouse and first touch both run every frame: a device may report either.
    // The drag starts where the press was: in a slow frame the pointer may have moved on since.
    if (eng::Input::GetMouseButtonDown(0)) {
        tap = true;
        isDraging = true;
        eng::Vector3 m = eng::Input::mousePressPosition();
        startTouch = {m.x, m.y};
        TapZone(startTouch);
    } else if (eng::Input::GetMouseButtonUp(0)) {
        Reset();
    }

    if (eng::Input::touchCount() > 0) {
        eng::Touch t = eng::Input::GetTouch(0);
        if (t.phase == eng::TouchPhase::Began) {
            tap = true;
            isDraging = true;
            startTouch = t.startPosition;
            TapZone(startTouch);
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

void SwipeManager::TapZone(eng::Vector2 at) {
    // Only in a run already going, and not on a button (pause, an offer): the press is the
    // button's.
    if (!Accessibility::TapZones() || !PlayerManager::isGameStarted) return;
    eng::UiSystem& ui = eng::Engine::Current().ui();
    if (ui.ButtonAt(at)) return;
    const eng::Vector2 screen = ui.screenSize;
    if (at.x < screen.x / 3)
        swipeLeft = true;
    else if (at.x > screen.x * 2 / 3)
        swipeRight = true;
    else if (at.y >= screen.y / 2)
        swipeUp = true;
    else
        swipeDown = true;
    // The tap did its work: no swipe follows from the same press.
    Reset();
}

void SwipeManager::Reset() {
    isDraging = false;
    startTouch = eng::Vector2::zero();
    swipeDelta = eng::Vector2::zero();
}

}  // namespace game
