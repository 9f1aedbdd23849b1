/*
 * Works out world-space values by walking up the parent links on each call; nothing is cached, so
 * a parent's change shows at once in its children. World setters convert to local space and store
 * through the local setters in the header, which tell the world's watcher unless the transform is
 * already marked moved. Reparenting edits both children lists and then informs the owning object.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read while the old parent is still linked; after the switch the same call would go through
    // the new parent.
    Vector3 world = position();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) SetPosition(world);
    Changed();
    owner_.ParentChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order: offset, then rotation, then scale.
    p = localRotation_.Inverse() * (p - localPosition_);
    // An axis scaled to 0 is divided by 1 instead, so the zero causes no division by zero: scales
    // 2, 0, 4 divide by 2, 1, 4.
    auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
    return {p.x / safe(localScale_.x), p.y / safe(localScale_.y), p.z / safe(localScale_.z)};
}

void Transform::Moved() {
    if (!World::HasCurrent()) return;
    if (TransformWatcher* w = World::Current().transformWatcher()) w->TransformMoved(*this);
}

void Transform::Turned() {
    if (!World::HasCurrent()) return;
    if (TransformWatcher* w = World::Current().transformWatcher()) w->TransformTurned(*this);
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name == name) return c;
        if (Transform* t = c->Find(name)) return t;
    }
    return nullptr;
}

}  // namespace eng
