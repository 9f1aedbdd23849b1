/*
 * Takes the box's bounds from a WorldShape requested on each call.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/world_shape.h"

namespace eng {

Collider::Bounds BoxCollider::WorldBounds() const {
    return WorldShape::Of(*this, ShapeKind::Box).bounds();
}

}  // namespace eng
