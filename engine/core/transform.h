#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
#include <string>
#include <vector>

#include "engine/core/recycler.h"
#include "engine/math/math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const RecycledVector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int i) const { return *children_.at(i); }
    Transform* root();
    // Reparents; keeps the world position when worldPositionStays (rotation and scale stay local).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Every change goes through these, so the physics knows what moved.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(Quaternion r) {
        localRotation_ = r;
        // The watcher decides: a spinning coin's sphere stays where it is.
        if (!moved_) Turned();
    }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    // Depth-first search of the descendants by name.
    Transform* Find(const std::string& name) const;

private:
    friend class GameObject;
    friend class World;
    friend class PhysicsWorld;
    // Tells the world's transform watcher (the physics) this transform, and so everything below
    // it, may have moved.
    void Changed() {
        if (!moved_) Moved();
    }
    void Moved();
    void Turned();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    RecycledVector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    bool moved_ = false;  // on the physics' list of moved transforms
};

}  // namespace eng
