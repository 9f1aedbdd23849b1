#pragma once
// Private to engine/.
// A capsule collider along the local y axis: `radius` and overall `height`.
#include "engine/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    Bounds WorldBounds() const override;
};

}  // namespace eng
