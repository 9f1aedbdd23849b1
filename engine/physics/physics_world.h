#pragma once
// The physics of one engine: colliders by layer, trigger detection in the fixed step, rigidbodies.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Collider;
class CharacterController;
class Rigidbody;
class GameObject;

namespace LayerMask {
constexpr std::uint32_t Of(int layer) { return 1u << layer; }
constexpr std::uint32_t Everything = 0xFFFFFFFFu;
}  // namespace LayerMask

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& r);
    void Remove(Rigidbody& r);

    // One fixed step: rigidbodies move, then trigger enters are found and reported.
    void Step(float dt);
    // Any enabled collider (solid or trigger) on the mask, active in the hierarchy, overlaps?
    bool CheckSphere(Vector3 center, float radius, std::uint32_t layerMask) const;
    // Used by CharacterController::Move.
    int MoveController(CharacterController& cc, Vector3 delta);
    Vector3 gravity{0, -9.81f, 0};

    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    struct Impl;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    Impl* impl_;
};

struct Physics {
    static bool CheckSphere(Vector3 center, float radius, std::uint32_t layerMask = LayerMask::Everything);
};

}  // namespace eng
