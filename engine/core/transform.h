#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int i) const { return *children_.at(i); }
    Transform* root();
    // Reparents; keeps the world position when worldPositionStays (rotation and scale stay local).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 localPosition{};
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();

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
    void Rotate(Vector3 eulerDegrees) { localRotation = localRotation * Quaternion::Euler(eulerDegrees); }
    // Depth-first search of the descendants by name.
    Transform* Find(const std::string& name) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace eng
