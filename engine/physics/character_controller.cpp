/*
 * Passes a controller's bounds and movement on to the shared shape and world code.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_shape.h"

namespace eng {

Collider::Bounds CharacterController::WorldBounds() const {
    return WorldShape::Of(*this, ShapeKind::Controller).bounds();
}

int CharacterController::Move(Vector3 delta) {
    PhysicsWorld* world = registeredWorld();
    // A controller registered with no world moves among the current world's colliders.
    if (!world) world = &World::Current().physics();
    return world->MoveController(*this, delta);
}

}  // namespace eng
