#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity{};
    void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);

private:
    friend class PhysicsWorld;
    Vector3 pendingForce_{};
};

}  // namespace eng
