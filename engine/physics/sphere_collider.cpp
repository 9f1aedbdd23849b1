/*
 * Computes bounds afresh on each call from the current transform, centre and radius.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/physics/world_shape.h"

namespace eng {

Collider::Bounds SphereCollider::WorldBounds() const {
    return WorldShape::Of(*this, ShapeKind::Sphere).bounds();
}

}  // namespace eng
