/*
 * Registers a body with the current world's physics while it is attached, and turns forces into
 * velocity at once or through pendingForce_.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace eng {

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnAttached() {
    if (World::HasCurrent()) World::Current().physics().Add(*this);
}

void Rigidbody::OnDetached() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += f;
            break;
        case ForceMode::Impulse:
            // The floor keeps a zero mass from dividing by zero; impulse 6 on mass 2 adds 3.
            velocity += f / std::max(mass, 1e-7f);
            break;
        case ForceMode::VelocityChange:
            velocity += f;
            break;
    }
}

}  // namespace eng
