// Physics on a long track: 2,000 solid boxes and 500 triggers over 3 km, one runner capsule.
// A step is the runner's Move and the world's fixed step. Beside it, in the same run: the same
// work over flat arrays of the same boxes (the least it can cost), and Bullet's collision world
// set up for the job as a user of Bullet would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"

#ifdef TRILANE_HAVE_BULLET
#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#endif

namespace {

constexpr int kTiles = 100;  // 30 units each, as the game's tiles: z from 0 to 3000
constexpr float kTileLength = 30;
constexpr float kDt = eng::Engine::kFixedDeltaTime;
const eng::Vector3 kStart{0, 0.01f, 1};
const eng::Vector3 kStepMotion{0, -1 * kDt, 14 * kDt};  // running at 14 u/s, pressed to the ground
constexpr float kRunnerRadius = 0.4f, kRunnerHeight = 2;
const eng::Vector3 kRunnerCenter{0, 1, 0};

struct LongTrack {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    eng::CharacterController* runner = nullptr;
    std::vector<eng::Collider*> solids, triggers;

    LongTrack() {
        for (int t = 0; t < kTiles; ++t) {
            auto& tile = eng::GameObject::Create("Tile");
            tile.layer = 9;
            tile.transform().SetLocalPosition({0, 0, t * kTileLength});
            auto child = [&](const std::string& name, eng::Vector3 at) -> eng::GameObject& {
                auto& g = eng::GameObject::Create(name);
                g.transform().SetParent(&tile.transform(), false);
                g.transform().SetLocalPosition(at);
                return g;
            };
            // 20 solids: the ground and 19 blocks in the side lanes.
            auto& ground = child("Ground", {0, -0.5f, kTileLength / 2}).AddComponent<eng::BoxCollider>();
            ground.size = {9, 1, kTileLength + 0.2f};
            solids.push_back(&ground);
            for (int k = 0; k < 19; ++k) {
                auto& block = child("Block", {k % 2 ? 2.5f : -2.5f, 0.75f, 0.75f + k * 1.5f})
                                  .AddComponent<eng::BoxCollider>();
                block.size = {2, 1.5f, 1};
                solids.push_back(&block);
            }
            // 5 triggers: an obstacle volume and four coins, some in the runner's lane.
            auto& gate = child("Obstacle", {2.5f, 1, 15}).AddComponent<eng::BoxCollider>();
            gate.size = {2, 2, 0.1f};
            gate.isTrigger = true;
            triggers.push_back(&gate);
            for (int k = 0; k < 4; ++k) {
                auto& coin = child("Coin", {0, 1, 3.0f + k * 7}).AddComponent<eng::SphereCollider>();
                coin.radius = 0.3f;
                coin.isTrigger = true;
                triggers.push_back(&coin);
            }
        }
        auto& player = eng::GameObject::Create("Player");
        player.layer = 9;
        player.transform().SetLocalPosition(kStart);
        runner = &player.AddComponent<eng::CharacterController>();
        runner->center = kRunnerCenter;
        runner->radius = kRunnerRadius;
        runner->height = kRunnerHeight;
        engine.Frame(kDt);  // one step: the world has seen the track
    }
    // The runner's move, back to the start at the end of the track.
    void Run() {
        runner->Move(kStepMotion);
        if (runner->transform().position().z > kTiles * kTileLength - 10)
            runner->transform().SetPosition(kStart);
    }
    void Step() {
        Run();
        engine.physics().Step(kDt);
    }
};

// The same boxes as plain bounds in two arrays, and the runner as its bounds: each step moves it
// y then z, stopped by any solid in the way, then marks the triggers it overlaps and counts the
// new ones. Every box is looked at every step.
struct FlatTrack {
    std::vector<eng::Collider::Bounds> solids, triggers;
    std::vector<unsigned char> inside;
    eng::Collider::Bounds runner;
    int enters = 0;

    explicit FlatTrack(const LongTrack& t) {
        for (eng::Collider* c : t.solids) solids.push_back(c->WorldBounds());
        for (eng::Collider* c : t.triggers) triggers.push_back(c->WorldBounds());
        inside.assign(triggers.size(), 0);
        runner = t.runner->WorldBounds();
    }
    static bool Meet(const eng::Collider::Bounds& a, const eng::Collider::Bounds& b) {
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
               a.min.z <= b.max.z && b.min.z <= a.max.z;
    }
    void MoveAlong(float eng::Vector3::*axis, float d) {
        eng::Collider::Bounds to = runner;
        to.min.*axis += d;
        to.max.*axis += d;
        eng::Collider::Bounds swept{{std::min(runner.min.x, to.min.x), std::min(runner.min.y, to.min.y),
                                     std::min(runner.min.z, to.min.z)},
                                    {std::max(runner.max.x, to.max.x), std::max(runner.max.y, to.max.y),
                                     std::max(runner.max.z, to.max.z)}};
        float allowed = d;
        for (const auto& s : solids)
            if (Meet(swept, s)) {
                float room = d < 0 ? s.max.*axis - runner.min.*axis : s.min.*axis - runner.max.*axis;
                if (d < 0 ? room > allowed : room < allowed)
                    allowed = d < 0 ? std::min(0.0f, room) : std::max(0.0f, room);
            }
        runner.min.*axis += allowed;
        runner.max.*axis += allowed;
    }
    void Step() {
        eng::Collider::Bounds before = runner;
        MoveAlong(&eng::Vector3::y, kStepMotion.y);
        MoveAlong(&eng::Vector3::z, kStepMotion.z);
        eng::Collider::Bounds swept{before.min, runner.max};
        for (std::size_t i = 0; i < triggers.size(); ++i) {
            bool now = Meet(swept, triggers[i]);
            enters += now && !inside[i];
            inside[i] = now;
        }
        if (runner.min.z > kTiles * kTileLength - 10) {
            float back = runner.min.z - (kStart.z - kRunnerRadius);
            runner.min.z -= back;
            runner.max.z -= back;
        }
        benchmark::DoNotOptimize(enters);
    }
};

void BM_PhysicsStepVsFlatArrays(benchmark::State& state) {
    LongTrack track;
    FlatTrack flat(track);
    bench::SideBySide(
        state, {"flat_arrays_us", 4}, [&] { track.Step(); }, [&] { flat.Step(); });
    state.counters["colliders"] = static_cast<double>(track.engine.physics().colliders().size());
}
BENCHMARK(BM_PhysicsStepVsFlatArrays)->UseManualTime()->Unit(benchmark::kMicrosecond);

#ifdef TRILANE_HAVE_BULLET
// Bullet's collision world over the same boxes: a dynamic AABB tree broadphase, the solids as
// static objects (their bounds are never refreshed), the triggers as ghost objects whose new
// overlaps are counted as the broadphase reports them, and the capsule moved by convex sweeps
// (forward a little raised, then down), as Bullet's kinematic character controller moves.
struct BulletTrack {
    struct EnterCounter : btGhostPairCallback {
        int enters = 0;
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
            auto* objectA = static_cast<btCollisionObject*>(a->m_clientObject);
            auto* objectB = static_cast<btCollisionObject*>(b->m_clientObject);
            if (btGhostObject::upcast(objectA) || btGhostObject::upcast(objectB)) ++enters;
            return btGhostPairCallback::addOverlappingPair(a, b);
        }
    };
    static constexpr float kStepUp = 0.05f;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    EnterCounter counter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCapsuleShape capsule{kRunnerRadius, kRunnerHeight - 2 * kRunnerRadius};
    btCollisionObject runner;

    btCollisionObject& Add(std::unique_ptr<btCollisionObject> o, const eng::Collider::Bounds& b, bool sphere,
                           int group, int mask) {
        btVector3 half((b.max.x - b.min.x) / 2, (b.max.y - b.min.y) / 2, (b.max.z - b.min.z) / 2);
        if (sphere)
            shapes.push_back(std::make_unique<btSphereShape>(half.x()));
        else
            shapes.push_back(std::make_unique<btBoxShape>(half));
        o->setCollisionShape(shapes.back().get());
        btTransform at;
        at.setIdentity();
        at.setOrigin(btVector3((b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, (b.min.z + b.max.z) / 2));
        o->setWorldTransform(at);
        world.addCollisionObject(o.get(), group, mask);
        objects.push_back(std::move(o));
        return *objects.back();
    }

    explicit BulletTrack(const LongTrack& t) {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&counter);
        world.setForceUpdateAllAabbs(false);
        const int solid = btBroadphaseProxy::StaticFilter, sensor = btBroadphaseProxy::SensorTrigger,
                  character = btBroadphaseProxy::CharacterFilter;
        for (eng::Collider* c : t.solids) {
            auto& o = Add(std::make_unique<btCollisionObject>(), c->WorldBounds(), false, solid, character);
            o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        }
        for (eng::Collider* c : t.triggers) {
            bool sphere = c->shape() == eng::ColliderShape::Sphere;
            auto& o = Add(std::make_unique<btGhostObject>(), c->WorldBounds(), sphere, sensor, character);
            o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        runner.setCollisionShape(&capsule);
        runner.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        Place(kStart);
        // Its sweeps find the solids; the broadphase keeps pairs with the triggers only.
        world.addCollisionObject(&runner, character, sensor);
        world.computeOverlappingPairs();
    }
    ~BulletTrack() {
        world.removeCollisionObject(&runner);
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void Place(eng::Vector3 feet) {
        btTransform at;
        at.setIdentity();
        at.setOrigin(btVector3(feet.x + kRunnerCenter.x, feet.y + kRunnerCenter.y, feet.z + kRunnerCenter.z));
        runner.setWorldTransform(at);
    }
    // Sweeps the capsule by `by` against the solids and leaves it where the sweep stopped.
    void Sweep(const btVector3& by) {
        btTransform from = runner.getWorldTransform(), to = from;
        to.setOrigin(from.getOrigin() + by);
        btCollisionWorld::ClosestConvexResultCallback hit(from.getOrigin(), to.getOrigin());
        hit.m_collisionFilterGroup = btBroadphaseProxy::CharacterFilter;
        hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
        world.convexSweepTest(&capsule, from, to, hit);
        btTransform end = from;
        end.setOrigin(from.getOrigin() + by * (hit.hasHit() ? hit.m_closestHitFraction : 1));
        runner.setWorldTransform(end);
    }
    void Step() {
        Sweep(btVector3(0, kStepUp, 0));
        Sweep(btVector3(kStepMotion.x, 0, kStepMotion.z));
        Sweep(btVector3(0, kStepMotion.y - kStepUp, 0));
        if (runner.getWorldTransform().getOrigin().z() > kTiles * kTileLength - 10) Place(kStart);
        world.updateSingleAabb(&runner);
        world.computeOverlappingPairs();
        benchmark::DoNotOptimize(counter.enters);
    }
};

void BM_PhysicsStepVsBullet(benchmark::State& state) {
    LongTrack track;
    BulletTrack bullet(track);
    bench::SideBySide(
        state, {"bullet_us", 0.5}, [&] { track.Step(); }, [&] { bullet.Step(); });
    state.counters["bullet_enters"] = bullet.counter.enters;
}
BENCHMARK(BM_PhysicsStepVsBullet)->UseManualTime()->Unit(benchmark::kMicrosecond);
#endif

void BM_ControllerMoveLongTrack(benchmark::State& state) {
    LongTrack track;
    for (auto _ : state) track.Run();
}
BENCHMARK(BM_ControllerMoveLongTrack)->Unit(benchmark::kMicrosecond);

void BM_CheckSphereLongTrack(benchmark::State& state) {
    LongTrack track;
    bool grounded = false;
    for (auto _ : state) {
        grounded = eng::Physics::CheckSphere(track.runner->transform().position(), 0.17f,
                                             eng::LayerMask::Everything);
        benchmark::DoNotOptimize(grounded);
    }
}
BENCHMARK(BM_CheckSphereLongTrack)->Unit(benchmark::kMicrosecond);

}  // namespace
