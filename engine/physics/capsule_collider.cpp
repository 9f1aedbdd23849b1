/*
 * Asks WorldShape for the collider's capsule form and returns its bounds.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/physics/world_shape.h"

namespace eng {

Collider::Bounds CapsuleCollider::WorldBounds() const {
    return WorldShape::Of(*this, ShapeKind::Capsule).bounds();
}

}  // namespace eng
