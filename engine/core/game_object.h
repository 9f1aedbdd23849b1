#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/recycler.h"
#include "engine/core/transform.h"

namespace eng {

class World;

class GameObject : public Object {
public:
    // Creates an active object at the root of the current scene.
    static GameObject& Create(const std::string& name = "GameObject");
    // The first object active in the hierarchy with the tag, in creation order; null if none.
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // The first object active in the hierarchy with the name.
    static GameObject* Find(const std::string& name);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(const std::string& t) const { return tag == t; }
    std::uint64_t creationIndex() const { return creationIndex_; }
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        ref.typeIndex_ = component_type::Of<T>();
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            ref.wantsUpdate_ = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
            ref.wantsLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
            ref.wantsFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        }
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (component_type::IsA<T>(*c, c->typeIndex_)) return As<T>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (component_type::IsA<T>(*c, c->typeIndex_)) out.push_back(As<T>(c.get()));
        return out;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const RecycledVector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject(const GameObject&) = delete;
    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend class PhysicsWorld;
    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> c);
    void ParentChanged();
    // A component already known to be a T, as a T: a plain cast down from Component, a
    // dynamic_cast only for a T that is not one (an interface beside it).
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    RecycledVector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool awakePending_ = false;  // created inside a build; callbacks run when the build ends
    bool destroyPending_ = false;
    bool keepOnLoad_ = false;
    bool dead_ = false;
    std::uint16_t colliders_ = 0;  // registered with the physics: a moved object's are looked at again
    std::uint64_t creationIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace eng
