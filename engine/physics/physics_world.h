#pragma once
// The physics of one engine: colliders by layer, trigger detection in the fixed step, rigidbodies.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/transform_watcher.h"
#include "engine/math/math.h"

namespace eng {

class Collider;
class CharacterController;
class Rigidbody;
class GameObject;
class Transform;

namespace LayerMask {
constexpr std::uint32_t Of(int layer) {
    return 1u << layer;
}
constexpr std::uint32_t Everything = 0xFFFFFFFFu;
}  // namespace LayerMask

// Trigger enters: in each step, every pair of a trigger and another collider that began to overlap
// since the last step is reported once, to the behaviours of both objects (enabled or not, as long
// as both colliders still count). A pair counts only if at least one side moves: it is a
// character controller, has a Rigidbody, or sits on or below the object of either. Moving sides are
// swept from where they were at the last step, so a fast one cannot pass a thin trigger unseen.
class PhysicsWorld : public TransformWatcher {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& r);
    void Remove(Rigidbody& r);

    // One fixed step: rigidbodies move, then trigger enters are found and reported.
    void Step(float dt);
    // Any enabled collider (solid or trigger) on the mask, active in the hierarchy, overlaps?
    // Touching counts. Character controllers and trigger volumes count too, so keep the asking
    // object's own colliders off the mask.
    bool CheckSphere(Vector3 center, float radius, std::uint32_t layerMask) const;
    // Used by CharacterController::Move.
    int MoveController(CharacterController& cc, Vector3 delta);
    // Each step takes afresh the place of every collider that can have moved: switched on or off
    // since the last step, at or below a transform that changed, or moving with a controller or
    // a rigidbody. A collider's own sizes are read then too. Between steps, Move and CheckSphere find
    // colliders near where the last step saw them (a margin covers anything slower than
    // kSyncMargin / step) and test where they are now; colliders switched on since are always seen.
    // Call this after teleporting colliders for queries to see their new places before the step;
    // it looks at every collider, so it also sees sizes changed on colliders that stay put.
    void SyncTransforms();
    static constexpr float kSyncMargin = 3.0f;
    // A transform changed: the colliders at and below it are looked at again in the next step.
    void TransformMoved(Transform& t) override;
    // A turn moves them unless every collider at or below it is a sphere centred on its origin.
    void TransformTurned(Transform& t) override;
    // A moved transform's object is going: forget it.
    void TransformGone(Transform& t) override;
    Vector3 gravity{0, -9.81f, 0};

    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    friend class Collider;
    void Refresh();
    static bool TurnKeepsColliders(const Transform& t);
    static bool SubtreeHasNoColliders(const Transform& t);
    void Touch(Collider& c);
    // The phases of Step, in order.
    void RecordControllerMotion();
    void MoveRigidbodies(float dt);
    void FindMeetingPairs();
    void KeepContacts();
    void SettleControllers();
    void ReportEnters();
    struct Impl;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::unique_ptr<Impl> impl_;
};

struct Physics {
    static bool CheckSphere(Vector3 center, float radius, std::uint32_t layerMask = LayerMask::Everything);
};

}  // namespace eng
