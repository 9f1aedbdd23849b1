#pragma once
// A sphere collider: `radius` around its centre.
#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    Bounds WorldBounds() const override;
};

}  // namespace eng
