// Physics on a long track: 2,000 solid boxes and 500 triggers over 3 km, one runner capsule.
// A step is the runner's Move and the world's fixed step. Beside it, in the same run: the same
// work as a sorted sweep over the same boxes (about the least it can cost), and Bullet's collision
// world set up for the job as a user of Bullet would. Each side must count the same trigger enters
// and end with its runner where ours is, or its row says the comparison is not fair.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"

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

// Counts the runner's trigger enters, as the game's pickups hear them.
struct EnterCounter : eng::Behaviour {
    int enters = 0;
    void OnTriggerEnter(eng::Collider&) override { ++enters; }
};

struct LongTrack {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    eng::CharacterController* runner = nullptr;
    EnterCounter* counter = nullptr;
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
        counter = &player.AddComponent<EnterCounter>();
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

// The same boxes as plain bounds, sorted by where they start along the track, and the runner as
// its bounds: each step moves it y then z, stopped by any solid in the way, then counts the
// triggers it overlapped that it did not overlap the step before. A query looks only at the boxes
// whose span along z can meet the runner's (a binary search, then a walk while they start before
// its end): the sort and sweep a track of boxes needs at the least.
struct SortedTrack {
    using Bounds = eng::Collider::Bounds;
    struct Sorted {
        std::vector<Bounds> boxes;  // by min.z
        float longest = 0;          // along z: how far back a box that reaches a point can start

        explicit Sorted(std::vector<Bounds> b) : boxes(std::move(b)) {
            std::sort(boxes.begin(), boxes.end(),
                      [](const Bounds& x, const Bounds& y) { return x.min.z < y.min.z; });
            for (const Bounds& x : boxes) longest = std::max(longest, x.max.z - x.min.z);
        }
        template <class F>
        void Near(const Bounds& q, F&& f) const {
            auto it = std::lower_bound(boxes.begin(), boxes.end(), q.min.z - longest,
                                       [](const Bounds& x, float z) { return x.min.z < z; });
            for (; it != boxes.end() && it->min.z <= q.max.z; ++it)
                if (Meet(q, *it)) f(static_cast<std::size_t>(it - boxes.begin()), *it);
        }
    };
    Sorted solids, triggers;
    std::vector<std::size_t> inside, now;  // the triggers overlapped the last step, this step
    eng::Vector3 at, half;                 // the runner's bounds: their centre, half their size
    int enters = 0;

    static std::vector<Bounds> BoundsOf(const std::vector<eng::Collider*>& colliders) {
        std::vector<Bounds> b;
        for (eng::Collider* c : colliders) b.push_back(c->WorldBounds());
        return b;
    }
    explicit SortedTrack(const LongTrack& t) : solids(BoundsOf(t.solids)), triggers(BoundsOf(t.triggers)) {
        const Bounds r = t.runner->WorldBounds();
        at = t.runner->transform().position() + kRunnerCenter;
        half = (r.max - r.min) * 0.5f;
    }
    Bounds Runner() const { return {at - half, at + half}; }

    static bool Meet(const Bounds& a, const Bounds& b) {
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
               a.min.z <= b.max.z && b.min.z <= a.max.z;
    }
    // Moves the runner d along axis, as far as the first solid ahead lets it: one that overlaps it
    // across the other two axes (a surface it only touches, such as the ground it runs on, does not
    // stop it).
    void MoveAlong(float eng::Vector3::*axis, float d) {
        constexpr float kTouch = 1e-4f;
        const Bounds runner = Runner();
        Bounds reach = runner;
        (d < 0 ? reach.min.*axis : reach.max.*axis) += d;
        auto across = [&](const Bounds& s, float eng::Vector3::*other) {
            return other == axis ||
                   (runner.min.*other < s.max.*other - kTouch && s.min.*other < runner.max.*other - kTouch);
        };
        float allowed = d;
        solids.Near(reach, [&](std::size_t, const Bounds& s) {
            if (!across(s, &eng::Vector3::x) || !across(s, &eng::Vector3::y) || !across(s, &eng::Vector3::z))
                return;
            const float room = d < 0 ? s.max.*axis - runner.min.*axis : s.min.*axis - runner.max.*axis;
            if (d < 0 ? room > kTouch : room < -kTouch) return;  // behind the runner, or inside it
            if (d < 0 ? room > allowed : room < allowed)
                allowed = d < 0 ? std::min(0.0f, room) : std::max(0.0f, room);
        });
        at.*axis += allowed;
    }
    void Step() {
        const Bounds before = Runner();
        MoveAlong(&eng::Vector3::y, kStepMotion.y);
        MoveAlong(&eng::Vector3::z, kStepMotion.z);
        Bounds swept{before.min, Runner().max};
        now.clear();
        triggers.Near(swept, [&](std::size_t i, const Bounds&) {
            now.push_back(i);
            enters += std::find(inside.begin(), inside.end(), i) == inside.end();
        });
        inside.swap(now);
        if (at.z > kTiles * kTileLength - 10) at.z = kStart.z + kRunnerCenter.z;
        benchmark::DoNotOptimize(enters);
    }
};

// Both sides met the same triggers as often, and the runner ended where ours did: they did the
// same work. Empty when they did.
std::string SameWork(const char* who, int ours, int theirs, float ourZ, float theirZ) {
    std::string fault;
    if (ours != theirs)
        fault = std::string(who) + " counted " + std::to_string(theirs) + " trigger enters, ours " +
                std::to_string(ours);
    if (std::fabs(ourZ - theirZ) > 0.05f)
        fault += (fault.empty() ? "" : "; ") + std::string(who) + "'s runner ended at z " +
                 bench::Number(theirZ) + ", ours at " + bench::Number(ourZ);
    return fault.empty() ? fault : "the two did different work: " + fault;
}

void BM_PhysicsStepVsSortedSweep(benchmark::State& state) {
    LongTrack track;
    SortedTrack sorted(track);
    bench::Row row = bench::SideBySide(
        state,
        {"sorted_sweep_us", 4,
         "physics step (the runner's Move and the fixed step), 2,000 solid boxes and 500 triggers "
         "over 3 km / a sorted sweep over the same boxes"},
        [&] { track.Step(); }, [&] { sorted.Step(); });
    state.counters["colliders"] = static_cast<double>(track.engine.physics().colliders().size());
    state.counters["enters"] = track.counter->enters;
    row.fault = SameWork("the sorted sweep", track.counter->enters, sorted.enters,
                         track.runner->transform().position().z, sorted.at.z);
    bench::Report(row);
}
BENCHMARK(BM_PhysicsStepVsSortedSweep)->UseManualTime()->Unit(benchmark::kMicrosecond);

#ifdef TRILANE_HAVE_BULLET
// Bullet's collision world over the same boxes, doing what ours does: a dynamic AABB tree
// broadphase, the solids as static objects (their bounds are never refreshed), the triggers as
// ghost objects whose new overlaps are counted as the broadphase reports them, and the capsule
// moved as our Move moves it, axis by axis: one convex sweep down, one forward (two sweeps a step,
// as ours looks along y and then z), each stopped only by a surface that faces the motion (the
// ground it slides on does not stop it going forward), as Bullet's own character controller does.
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
    // Hits of surfaces that face the motion: touching the ground does not stop a forward sweep.
    struct FacingHit : btCollisionWorld::ClosestConvexResultCallback {
        btVector3 direction;
        FacingHit(const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), direction((to - from).normalized()) {}
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                        r.m_hitNormalLocal;
            if (normal.dot(direction) > -1e-3f) return 1;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    // Sweeps the capsule by `by` against the solids and leaves it where the sweep stopped.
    void Sweep(const btVector3& by) {
        btTransform from = runner.getWorldTransform(), to = from;
        to.setOrigin(from.getOrigin() + by);
        FacingHit hit(from.getOrigin(), to.getOrigin());
        hit.m_collisionFilterGroup = btBroadphaseProxy::CharacterFilter;
        hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
        world.convexSweepTest(&capsule, from, to, hit);
        btTransform end = from;
        end.setOrigin(from.getOrigin() + by * (hit.hasHit() ? hit.m_closestHitFraction : 1));
        runner.setWorldTransform(end);
    }
    void Step() {
        Sweep(btVector3(0, kStepMotion.y, 0));
        Sweep(btVector3(kStepMotion.x, 0, kStepMotion.z));
        if (runner.getWorldTransform().getOrigin().z() > kTiles * kTileLength - 10) Place(kStart);
        world.updateSingleAabb(&runner);
        world.computeOverlappingPairs();
        benchmark::DoNotOptimize(counter.enters);
    }
};

void BM_PhysicsStepVsBullet(benchmark::State& state) {
    LongTrack track;
    BulletTrack bullet(track);
    bench::Row row = bench::SideBySide(
        state, {"bullet_us", 0.5, "the same physics step / Bullet's collision world doing the same work"},
        [&] { track.Step(); }, [&] { bullet.Step(); });
    state.counters["enters"] = track.counter->enters;
    state.counters["bullet_enters"] = bullet.counter.enters;
    row.fault = SameWork("Bullet", track.counter->enters, bullet.counter.enters,
                         track.runner->transform().position().z,
                         static_cast<float>(bullet.runner.getWorldTransform().getOrigin().z()));
    row.detail += ", " + std::to_string(track.counter->enters) + " trigger enters each";
    bench::Report(row);
}
BENCHMARK(BM_PhysicsStepVsBullet)->UseManualTime()->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
