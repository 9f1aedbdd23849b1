#pragma once
// A moving body: integrated in the physics step, pushed by forces and impulses. It does not collide;
// its colliders (on its object and below) find triggers, swept along the step's motion.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {

class PhysicsWorld;

enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;  // not moved by the world; forces are ignored
    Vector3 velocity{};
    // Force: applied over the next step (× dt / mass); Impulse: Δv = f / mass now;
    // VelocityChange: Δv = f now.
    void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);
    ~Rigidbody() override;

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend class PhysicsWorld;
    Vector3 pendingForce_{};
    PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
