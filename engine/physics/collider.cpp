/*
 * Ties a collider's life to its physics world: attaching registers it, switching on or off marks
 * it for another look, and detaching or destruction removes it.
 */
#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng {

Collider::~Collider() {
    // Null after a detach or once the world is destroyed, so nothing is removed twice.
    if (world_) world_->Remove(*this);
}

void Collider::OnAttached() {
    if (World::HasCurrent()) World::Current().physics().Add(*this);
}

void Collider::OnEnable() {
    if (world_) world_->Touch(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Touch(*this);
}

void Collider::OnDetached() {
    if (world_) world_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

}  // namespace eng
