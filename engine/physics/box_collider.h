#pragma once
// A box collider: a box of `size` around its centre.
#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    ColliderShape shape() const override { return ColliderShape::Box; }
    Bounds WorldBounds() const override;
};

}  // namespace eng
