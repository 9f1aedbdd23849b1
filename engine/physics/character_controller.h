#pragma once
// A capsule that moves by Move(delta), sliding along solid colliders and reporting what it hit.
#include "engine/physics/collider.h"

namespace eng {

class GameObject;

struct ControllerColliderHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 point{};
    Vector3 normal{};
    Vector3 moveDirection{};
};

enum CollisionFlags { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    float skinWidth = 0.01f;
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    Bounds WorldBounds() const override;
    // Moves now; solid colliders stop the motion along the axis that hit them.
    int Move(Vector3 delta);
    bool isGrounded() const { return grounded_; }
    Vector3 velocity() const { return velocity_; }
    // Where the controller was at the end of the last physics step; triggers are swept from there.
    Vector3 lastStepPosition() const { return lastStepPos_; }

private:
    friend class PhysicsWorld;
    bool grounded_ = false;
    Vector3 velocity_{};
    Vector3 lastStepPos_{};
    bool hasLastStep_ = false;
};

}  // namespace eng
