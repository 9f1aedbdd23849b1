#pragma once
// The collider base: a solid or trigger volume on a layer (box_collider.h, sphere_collider.h and
// capsule_collider.h are its shapes).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;

enum class ColliderShape { Box, Sphere, Capsule };

// A collider counts (blocks, triggers, answers queries) only while it is enabled and its object is
// active in the hierarchy. Its size follows the transform's lossy scale; `center` is in local space.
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
    // The Rigidbody on this object or the nearest ancestor that has one; null if none.
    Rigidbody* attachedRigidbody() const;
    Collider* AsCollider() override { return this; }
    ~Collider() override;

    // Switching on (or activating the object) lets queries see it where it is at once; switching
    // off (or deactivating) is seen at the next step. A subclass that overrides OnEnable or
    // OnDisable calls this one.
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnAttached() override;
    void OnDetached() override;
    PhysicsWorld* registeredWorld() const { return world_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // the world it is registered with
    std::uint64_t physicsId_ = 0;    // stable key of its trigger contacts
    std::uint32_t slot_ = 0;         // its record in the world
    std::uint8_t kind_ = 0;          // its shape kind, found once
    bool fresh_ = false;             // switched on since the last step: queries look at it live
};

}  // namespace eng
