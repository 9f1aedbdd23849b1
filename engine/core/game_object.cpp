/*
 * Keeps an object's own component list and active flag, and passes creation, lookups and news of
 * changes to the current World.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace eng {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

// Newest first, so a component's destructor runs while those attached before it still exist.
GameObject::~GameObject() {
    // Components go first, while the object they point at still exists.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
}

GameObject& GameObject::Create(const std::string& name) {
    return World::Current().CreateObject(name);
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return World::Current().FindWithTag(tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return World::Current().FindGameObjectsWithTag(tag);
}

GameObject* GameObject::Find(const std::string& name) {
    return World::Current().FindByName(name);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    World::Current().ActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The owner and the list entry are in place before OnAttached, so the component can already
    // find its siblings and itself there.
    ref.owner_ = this;
    components_.push_back(std::move(c));
    ref.OnAttached();
    World::Current().ComponentAttached(*this, ref);
}

void GameObject::ParentChanged() {
    World::Current().ActiveChanged(*this);
}

}  // namespace eng
