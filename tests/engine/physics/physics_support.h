#pragma once
// A small physics scene: an engine with a virtual clock, boxes, spheres, a runner capsule, and
// behaviours that write down the trigger enters and controller hits they receive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"

namespace physics_test {

// Writes "receiver<other" for every trigger enter of its object.
class EnterLog : public eng::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(eng::Collider& other) override {
        log->push_back(gameObject().name + "<" + other.gameObject().name);
    }
};

// Keeps every controller hit of its object.
class HitLog : public eng::Behaviour {
public:
    std::vector<eng::ControllerColliderHit> hits;
    std::vector<std::string> names;
    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override {
        hits.push_back(hit);
        names.push_back(hit.gameObject->name);
    }
};

// Moves its controller by a constant velocity every frame, as a runner does.
class Runner : public eng::Behaviour {
public:
    eng::Vector3 velocity{};
    void Update() override {
        GetComponent<eng::CharacterController>()->Move(velocity * eng::Time::deltaTime());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    std::vector<std::string> enters;  // declared before the engine, so it outlives the teardown
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};

    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    eng::PhysicsWorld& world() { return engine.physics(); }

    eng::BoxCollider& Box(const std::string& name, eng::Vector3 pos, eng::Vector3 size, bool trigger = false,
                          int layer = 0) {
        auto& g = eng::GameObject::Create(name);
        g.layer = layer;
        g.transform().SetLocalPosition(pos);
        auto& b = g.AddComponent<eng::BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    eng::SphereCollider& Sphere(const std::string& name, eng::Vector3 pos, float radius, bool trigger = false,
                                int layer = 0) {
        auto& g = eng::GameObject::Create(name);
        g.layer = layer;
        g.transform().SetLocalPosition(pos);
        auto& s = g.AddComponent<eng::SphereCollider>();
        s.radius = radius;
        s.isTrigger = trigger;
        return s;
    }
    // A capsule 2 tall, radius 0.5, its origin at the feet (centre y 1), as the game's runner.
    eng::CharacterController& Capsule(const std::string& name, eng::Vector3 feet) {
        auto& g = eng::GameObject::Create(name);
        g.transform().SetLocalPosition(feet);
        auto& cc = g.AddComponent<eng::CharacterController>();
        cc.center = {0, 1, 0};
        return cc;
    }
    EnterLog& LogEnters(eng::GameObject& g) {
        auto& l = g.AddComponent<EnterLog>();
        l.log = &enters;
        return l;
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (auto& e : enters) n += e == entry;
        return n;
    }
};

}  // namespace physics_test
