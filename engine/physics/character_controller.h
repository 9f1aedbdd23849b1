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

// The capsule always stands along world y: `height` and `radius` scaled by the transform, `center`
// in local space. Colliders on the controller's object and below it move with it: they neither
// block it nor trigger each other, and they find triggers as a moving body does.
class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    float skinWidth = 0.01f;
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    Bounds WorldBounds() const override;
    // Moves now: y, then x, then z, each stopped a skin width short of the first solid collider in
    // its way (so it slides along the others); triggers never block. Calls
    // OnControllerColliderHit on the object's behaviours for each collider that stopped it and
    // returns the CollisionFlags of the move. A disabled or inactive controller does not move.
    // If the controller was displaced since its last Move or step (a teleport, a world shift), the
    // world's colliders are looked at afresh first (PhysicsWorld::SyncTransforms).
    int Move(Vector3 delta);
    // The last Move was stopped going down.
    bool isGrounded() const { return grounded_; }
    // The motion of the last Move per second of frame time.
    Vector3 velocity() const { return velocity_; }
    // Where trigger detection sweeps from in the next step: where the controller stood at the last
    // step, carried along by any displacement that was not a Move (a teleport or a world shift).
    Vector3 lastStepPosition() const { return lastStepPos_; }

private:
    friend class PhysicsWorld;
    bool grounded_ = false;
    Vector3 velocity_{};
    Vector3 lastStepPos_{};
    bool hasLastStep_ = false;
    Vector3 placedPos_{};  // where the physics last left it; any other position is a teleport
};

}  // namespace eng
