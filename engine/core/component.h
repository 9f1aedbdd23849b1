#pragma once
// Components live on GameObjects; Behaviours are the ones the frame loop calls.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace eng {

class GameObject;
class Transform;
class Behaviour;
class Collider;
class Wiring;
struct ControllerColliderHit;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;
    template <class T>
    T* GetComponent() const;
    // This component as a collider, or null: cheaper than a dynamic_cast where the physics asks.
    virtual Collider* AsCollider() { return nullptr; }
    // This component as a behaviour, or null: the engine asks for every component it walks.
    virtual Behaviour* AsBehaviour() { return nullptr; }

protected:
    friend class GameObject;
    friend class World;
    // Engine-side hooks for built-in components (colliders register with physics, …).
    virtual void OnAttached() {}
    virtual void OnDetached() {}

private:
    GameObject* owner_ = nullptr;
    std::uint32_t typeIndex_ = 0;  // the number of its exact class, for GetComponent
};

class Behaviour : public Component {
public:
    Behaviour* AsBehaviour() final { return this; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    // Starts a timed sequence owned by this behaviour; it runs to its first wait at once.
    CoroutineHandle StartCoroutine(Coroutine c);
    void StopCoroutine(CoroutineHandle h);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}
    // Names the references the scene must have set (see engine/core/wiring.h); called once,
    // right after Start.
    virtual void CheckWiring(Wiring& wiring) const {}

protected:
    // Lower runs earlier in every pass of a frame; equal ones run in the order they were added.
    // Set in the constructor, for a component others read from within the same frame (the input
    // that every reader must see in the frame it happens).
    int executionOrder = 0;

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool wantsUpdate_ = false, wantsLateUpdate_ = false, wantsFixedUpdate_ = false;
    bool registered_ = false;
    bool callable_ = false;        // started, enabled and active: on the engine's call lists
    std::uint64_t callOrder_ = 0;  // execution order, then when it was registered; the lists keep it
};

}  // namespace eng
