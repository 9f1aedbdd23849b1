#pragma once
// Colliders: solid or trigger volumes on a layer; box, sphere and capsule.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vector3 center{};
    virtual ColliderShape shape() const = 0;
    // World-space bounds (axis-aligned; rotation is ignored apart from 90-degree turns).
    struct Bounds {
        Vector3 min, max;
    };
    virtual Bounds WorldBounds() const = 0;
    Rigidbody* attachedRigidbody() const;

protected:
    void OnAttached() override;
    void OnDetached() override;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    ColliderShape shape() const override { return ColliderShape::Box; }
    Bounds WorldBounds() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    Bounds WorldBounds() const override;
};

// Capsule along the local y axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    Bounds WorldBounds() const override;
};

}  // namespace eng
