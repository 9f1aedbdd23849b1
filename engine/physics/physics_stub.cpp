// Placeholder until the physics engineer lands the real world; replaced wholesale.
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/engine.h"

namespace eng {
struct PhysicsWorld::Impl {};
// Nothing in this implementation reads through impl_, so it can stay null.
PhysicsWorld::PhysicsWorld() : impl_(nullptr) {}
PhysicsWorld::~PhysicsWorld() = default;
// Stores a plain pointer without looking for duplicates; the erase in Remove drops all copies of
// it.
void PhysicsWorld::Add(Collider& c) { colliders_.push_back(&c); }
void PhysicsWorld::Remove(Collider& c) { std::erase(colliders_, &c); }
void PhysicsWorld::Add(Rigidbody& r) { bodies_.push_back(&r); }
void PhysicsWorld::Remove(Rigidbody& r) { std::erase(bodies_, &r); }
// A step moves no body and reports no trigger.
void PhysicsWorld::Step(float) {}
bool PhysicsWorld::CheckSphere(Vector3, float, std::uint32_t) const { return false; }
// Hands the whole delta to the transform without a collision test; the returned 0 equals
// CollidedNone.
int PhysicsWorld::MoveController(CharacterController& cc, Vector3 d) { cc.transform().Translate(d); return 0; }
bool Physics::CheckSphere(Vector3 c, float r, std::uint32_t m) { return Engine::Current().physics().CheckSphere(c, r, m); }
// An engine must be current both here and in OnDetached, since the world is looked up anew each
// time.
void Collider::OnAttached() { Engine::Current().physics().Add(*this); }
void Collider::OnDetached() { Engine::Current().physics().Remove(*this); }
Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody>(); }
// This and the next three return value-initialised bounds, whatever the collider's size or
// transform.
Collider::Bounds BoxCollider::WorldBounds() const { return {}; }
Collider::Bounds SphereCollider::WorldBounds() const { return {}; }
Collider::Bounds CapsuleCollider::WorldBounds() const { return {}; }
Collider::Bounds CharacterController::WorldBounds() const { return {}; }
int CharacterController::Move(Vector3 d) { return Engine::Current().physics().MoveController(*this, d); }
// Forces add up in pendingForce_ whatever the mode, and the empty Step does not consume them.
void Rigidbody::AddForce(Vector3 f, ForceMode) { pendingForce_ += f; }
}  // namespace eng
