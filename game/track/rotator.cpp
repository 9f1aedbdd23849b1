/*
 * Turns the object each frame by rotationSpeed times the frame time, so 90 degrees per second over
 * 0.02 s gives 1.8 degrees.
 */
#include "game/track/rotator.h"

#include "engine/core/transform.h"
#include "engine/runtime/engine.h"

namespace game {

void Rotator::Update() {
    eng::Vector3 angles = rotationSpeed * eng::Time::deltaTime();
    // The product is compared, so a changed rotationSpeed takes effect as well as a changed frame
    // length.
    if (!turnKnown_ || angles != lastAngles_) {
        turnKnown_ = true;
        lastAngles_ = angles;
        lastTurn_ = eng::Quaternion::Euler(angles);
    }
    // As Transform::Rotate turns, with the turn kept.
    transform().SetLocalRotation(transform().localRotation() * lastTurn_);
}

}  // namespace game
