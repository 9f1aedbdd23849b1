/*
 * Turns the scene around the runner into two flat lists: hazards as spans of the runner's travel
 * with lanes and a kind, and coins as a distance, lane and height. Scan drives a pass; ViewOf
 * walks a tile's hierarchy once and keeps what it found, so later passes reread only those
 * objects. Bounds and world positions sit in memos that are worked out again only when a parent's
 * version or the object's own values change. Lane results also rest on lane spacing and radius, so
 * Scan drops them when either differs.
 */
#include "content/autopilot/track_scan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"
#include "game/pickups/coin_by_me.h"
#include "game/pickups/glider.h"
#include "game/pickups/magnet.h"
#include "game/pickups/pickup_model.h"
#include "game/pickups/score_multiplier.h"
#include "game/track/enemy.h"
#include "game/track/move_able_vehicle.h"
#include "game/track/move_able_vehicle1.h"
#include "game/track/object_pool_v2.h"
#include "game/track/obstacle.h"
#include "game/track/tile_manager.h"
#include "game/track/trigger.h"
#include "game/track/vehicle_trigger.h"

namespace content {

namespace {

// ---- How the runner's body is judged against an obstacle -------------------------------------------

constexpr float kSideMargin = 0.15f;   // beyond the capsule's radius, sideways
// Widens a span at both ends: with a radius of 0.5, bounds 10 to 12 ahead become 9.25 to 12.75.
constexpr float kDepthMargin = 0.25f;  // beyond the capsule's radius, along the track
constexpr float kRolledTop = 1.0f;     // the rolled capsule's top
constexpr float kRollClearance = 0.1f;
// With a jumpHeight of 2.5, an obstacle whose top is at 2.2 or lower can be jumped.
constexpr float kJumpClearance = 0.3f;  // below the jump's apex
constexpr float kLaneCatch = 0.8f;      // a coin this close to a lane centre is in the lane
constexpr int kPowerUpWorth = 4;        // coins: a power-up is worth a detour, never a risk

// Strict on both sides: ranges that only touch, such as 1 to 2 and 2 to 3, do not overlap.
bool Overlaps(float a0, float a1, float b0, float b1) {
    return a1 > b0 && a0 < b1;
}

}  // namespace

// inUse_ points into views_, so the two must be emptied together.
void TrackScan::Reset() {
    streamer_ = nullptr;
    streamerRef_.reset();
    views_.clear();
    inUse_.clear();
    poolViews_.clear();
    hazards_.clear();
    coins_.clear();
}

// An index stays good while parents grows and when the finished view is moved into views_, where a
// pointer might not. Siblings share one entry, so the transforms above them are checked once a
// pass for all of them. A root gives -1.
int TrackScan::TileView::ParentIndex(const eng::Transform& t) {
    const eng::Transform* parent = t.parent();
    if (!parent) return -1;
    for (std::size_t i = 0; i < parents.size(); ++i)
        if (parents[i].transform == parent) return static_cast<int>(i);
    parents.push_back({parent, {}});
    return static_cast<int>(parents.size()) - 1;
}

// Only the lane answers go: bounds and world positions do not depend on the runner and stay
// usable.
void TrackScan::ForgetLanes() {
    for (auto& [tile, view] : views_) {
        for (Source& src : view.sources) src.bounds.lanesKnown = src.startZoneBounds.lanesKnown = false;
        for (TileCoin& coin : view.coins) coin.memo.laneKnown = false;
        for (TileCoin& pickup : view.powerUps) pickup.memo.laneKnown = false;
    }
    for (PoolGroupView& group : poolViews_)
        for (CoinMemo& coin : group.coins) coin.laneKnown = false;
}

// Finds the type once, so that BoundsOf need not cast dynamically at every pass. Only these two
// shapes have inputs BoundsOf can compare; a collider of another shape has its bounds worked out
// at each call.
void TrackScan::KnowShape(TileView& view, const eng::Collider& collider, BoundsMemo& memo) {
    if (dynamic_cast<const eng::BoxCollider*>(&collider))
        memo.shape = BoundsMemo::Shape::Box;
    else if (dynamic_cast<const eng::SphereCollider*>(&collider))
        memo.shape = BoundsMemo::Shape::Sphere;
    memo.parent = view.ParentIndex(collider.transform());
}

// Scan keeps the address of the returned view between passes, so views_ must not move its elements
// as it grows. Objects added to the tile after this walk are not picked up until Reset.
TrackScan::TileView& TrackScan::ViewOf(eng::GameObject& tile) {
    auto it = views_.find(&tile);
    if (it != views_.end()) return it->second;
    TileView view;
    std::vector<eng::GameObject*> all;
    std::vector<eng::GameObject*> stack{&tile};
    while (!stack.empty()) {
        eng::GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        for (eng::Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    // What sets each vehicle or shot moving.
    std::unordered_map<const eng::GameObject*, eng::Collider*> startZones;
    // This pass has to finish before sources are built, because a trigger may come later in the
    // walk than the vehicle or shot it starts.
    for (eng::GameObject* g : all) {
        auto* zone = g->GetComponent<eng::Collider>();
        if (!zone) continue;
        if (auto* t = g->GetComponent<game::VehicleTrigger>(); t && t->train) startZones[t->train] = zone;
        if (auto* t = g->GetComponent<game::Trigger>(); t && t->enemyObject)
            if (auto* enemy = t->enemyObject->GetComponent<game::Enemy>(); enemy && enemy->bulletRB)
                startZones[&enemy->bulletRB->gameObject()] = zone;
    }
    for (eng::GameObject* g : all) {
        if (g->GetComponent<game::CoinByMe>())
            view.coins.push_back({g, view.ParentIndex(g->transform()), {}});
        if (g->GetComponent<game::Magnet>() || g->GetComponent<game::Glider>() ||
            g->GetComponent<game::ScoreMultiplier>())
            view.powerUps.push_back({g, view.ParentIndex(g->transform()), {}});
        if (!g->GetComponent<game::Obstacle>()) continue;
        Source src;
        src.object = g;
        src.collider = g->GetComponent<eng::Collider>();
        if (!src.collider) continue;
        KnowShape(view, *src.collider, src.bounds);
        src.shot = g->GetComponent<eng::Rigidbody>();
        // The collider may sit on a child of the part that moves, so this climbs to the nearest
        // object with a mover. The start zone is looked up under that object, since it is the one
        // the trigger names.
        for (eng::Transform* t = &g->transform(); t && !src.mover && !src.mover1; t = t->parent()) {
            src.mover = t->gameObject().GetComponent<game::MoveAbleVehicle>();
            src.mover1 = t->gameObject().GetComponent<game::MoveAbleVehicle1>();
            if (src.mover || src.mover1) {
                auto z = startZones.find(&t->gameObject());
                if (z != startZones.end()) src.startZone = z->second;
            }
        }
        if (src.shot) {
            auto z = startZones.find(g);
            if (z != startZones.end()) src.startZone = z->second;
        }
        if (src.startZone) KnowShape(view, *src.startZone, src.startZoneBounds);
        view.sources.push_back(std::move(src));
    }
    return views_.emplace(&tile, std::move(view)).first->second;
}

[[gnu::always_inline]] inline const eng::Collider::Bounds& TrackScan::BoundsOf(TileView& view,
                                                                               const eng::Collider& collider,
                                                                               BoundsMemo& memo) {
    using Shape = BoundsMemo::Shape;
    if (memo.shape != Shape::Other) {
        // A box's bounds are made of its place, centre and size; a sphere's of its place, centre
        // and radius.
        const eng::Transform& t = collider.gameObject().transform();
        PlaceWatch* parent = view.ParentOf(t, memo.parent);
        std::uint64_t version = parent ? parent->Version(*t.parent(), look_) : 0;
        const auto& box = static_cast<const eng::BoxCollider&>(collider);
        const auto& sphere = static_cast<const eng::SphereCollider&>(collider);
        // The version covers only the parent and what is above it, so the collider's own local
        // values, centre and size are compared here. Version 0 means there is no watched parent,
        // and the bounds are then never reused.
        if (version != 0 && version == memo.version && memo.local.Same(t) &&
            SameBits(memo.center, collider.center) &&
            (memo.shape == Shape::Box ? SameBits(memo.size, box.size) : SameBits(memo.radius, sphere.radius)))
            return memo.bounds;
        memo.version = version;
        memo.local.Take(t);
        memo.center = collider.center;
        if (memo.shape == Shape::Box)
            memo.size = box.size;
        else
            memo.radius = sphere.radius;
    }
    // New bounds may reach other lanes, so the lane mask goes with the old ones.
    memo.bounds = collider.WorldBounds();
    memo.lanesKnown = false;
    return memo.bounds;
}

void TrackScan::Refresh(const eng::Transform& coin, CoinMemo& memo, std::uint64_t version) {
    memo.world = coin.position();
    memo.local = coin.localPosition();
    memo.version = version;
    memo.laneKnown = false;
}

[[gnu::always_inline]] inline void TrackScan::AddCoin(const eng::Transform& coin, CoinMemo& memo,
                                                      std::uint64_t version, const RunnerState& runner,
                                                      int times) {
    // A coin's own rotation and scale cannot shift its own origin, so a spinning coin keeps its
    // memo; only its local position and its parent's place count.
    if (version == 0 || version != memo.version || !SameBits(memo.local, coin.localPosition()))
        Refresh(coin, memo, version);
    const eng::Vector3& p = memo.world;
    float s = p.z - runner.z;
    if (s < 0 || s > kLookAhead) return;
    if (!memo.laneKnown) {
        // Nearest lane first, then the distance from its centre. With a spacing of 3, x = 3.5
        // rounds to lane 1 and is 0.5 off, so it counts; x = 4 also rounds to lane 1 but is 1.0
        // off and is dropped. The spacing must not be zero.
        memo.lane = static_cast<int>(std::lround(p.x / runner.laneSpacing));
        memo.inLane = memo.lane >= -1 && memo.lane <= 1 &&
                      !(std::fabs(p.x - memo.lane * runner.laneSpacing) > kLaneCatch);
        memo.laneKnown = true;
    }
    if (!memo.inLane) return;
    // Worth is expressed by repetition: a power-up goes in as several coins at one spot.
    for (int i = 0; i < times; ++i) coins_.push_back({s, memo.lane, p.y});
}

[[gnu::always_inline]] inline void TrackScan::AddSource(TileView& view, Source& src,
                                                        const RunnerState& runner) {
    eng::GameObject* g = src.object.get();
    if (!g || !g->activeInHierarchy() || !src.collider->enabled()) return;
    BoundsMemo& memo = src.bounds;
    const eng::Collider::Bounds& b = BoundsOf(view, *src.collider, memo);
    const float r = runner.radius;
    float zmin = b.min.z - runner.z, zmax = b.max.z - runner.z;
    float s0 = zmin - r - kDepthMargin, s1 = zmax + r + kDepthMargin;
    // Standing still, it is out of sight whatever else holds.
    if (!src.mover && !src.mover1 && !src.shot && (s1 < 0 || s0 > kLookAhead)) return;

    // Bit 0 is lane -1, bit 1 lane 0, bit 2 lane 1. With a spacing of 3 and a radius of 0.5, each
    // lane is 0.65 wide either side of its centre, so bounds from x = 0.5 to 3 touch lanes 0 and 1
    // and give 6.
    if (!memo.lanesKnown) {
        memo.lanes = 0;
        for (int lane = -1; lane <= 1; ++lane) {
            float c = lane * runner.laneSpacing;
            if (Overlaps(b.min.x, b.max.x, c - r - kSideMargin, c + r + kSideMargin))
                memo.lanes |= 1u << (lane + 1);
        }
        memo.lanesKnown = true;
    }
    if (!memo.lanes) return;
    Hazard h;
    h.lanes = memo.lanes;
    h.bottom = b.min.y;
    h.top = b.max.y;

    // Its motion along the track: already moving, or starting when the runner reaches its trigger.
    float u = runner.speed, vz = 0, ts = 0;
    bool willMove = false;
    // Says whether the obstacle will move, and sets ts, the seconds until it starts, at the
    // runner's present speed. A zone whose near side is 12 ahead, with a radius of 0.5 and a speed
    // of 10, gives 1.15. If it is already moving, ts stays 0.
    auto startTime = [&](bool moving) {
        if (moving) return true;
        if (!src.startZone || !src.startZone->gameObject().activeInHierarchy()) return false;
        float zoneNear = BoundsOf(view, *src.startZone, src.startZoneBounds).min.z - r - runner.z;
        if (zoneNear < 0 || u <= 0) return false;  // passed already: it stays where it is
        ts = zoneNear / u;
        return true;
    };
    if (src.mover || src.mover1) {
        eng::Behaviour* mover = src.mover ? static_cast<eng::Behaviour*>(src.mover) : src.mover1;
        bool moving = src.mover ? src.mover->isMoving : src.mover1->isMoving;
        float speed = src.mover ? src.mover->speed : src.mover1->speed;
        // The two movers drive along different local axes; the rotation turns the axis into world
        // space, and only its z part matters here.
        eng::Vector3 axis = src.mover ? eng::Vector3::back() : eng::Vector3::left();
        eng::Vector3 dir = mover->transform().rotation() * axis;
        if (startTime(moving)) {
            vz = dir.z * speed;
            willMove = true;
        }
    } else if (src.shot) {
        if (src.shot->velocity.z != 0) {
            vz = src.shot->velocity.z;
            willMove = true;
        } else if (startTime(false)) {
            // The shot has no velocity yet, so this predicts what one fixed step of the push will
            // give it, towards the runner. The floor on the mass keeps the division finite.
            vz = -game::Enemy::kShotImpulse * eng::Time::fixedDeltaTime / std::max(src.shot->mass, 1e-3f);
            willMove = true;
        }
    }

    // The span becomes where along the runner's own travel the two meet, not where the obstacle is
    // now. With the runner at 10, the obstacle at -10 and already moving, and a span of 20 to 24,
    // they close at 20, meet from 1.0 to 1.2 seconds, and the span becomes 10 to 12.
    if (willMove && vz != 0) {
        h.moving = true;
        // Starts inside out, so that hi <= lo below means they never meet.
        float lo = 1e9f, hi = -1e9f;
        // Before it starts it stands still.
        float startS = u * ts;
        if (s0 < startS) lo = s0, hi = std::min(s1, startS);
        float w = u - vz;
        // At w near or below zero the obstacle keeps pace or pulls away, so once moving it is not
        // caught up with; only the part met before it starts can count.
        if (w > 1e-3f) {
            float tIn = (zmin - r - kDepthMargin - vz * ts) / w;
            float tOut = (zmax + r + kDepthMargin - vz * ts) / w;
            float from = std::max(ts, tIn);
            if (tOut > from) lo = std::min(lo, u * from), hi = std::max(hi, u * tOut);
        }
        if (hi <= lo) return;
        s0 = lo;
        s1 = hi;
    }
    // Needed again here: the earlier range test let moving things through, and their span has
    // since changed.
    if (s1 < 0 || s0 > kLookAhead) return;
    h.s0 = s0;
    h.s1 = s1;

    // The order matters, as each case relies on those before it having failed. For a runner 2 high
    // with a jumpHeight of 2.5, a bottom at 2.1 is ignored, one at 1.2 is a roll even if the top
    // could be jumped, a low obstacle topping out at 2.0 is a jump, and one reaching 3 is a block.
    // Anything moving blocks, whatever its height.
    if (h.moving)
        h.kind = HazardKind::Block;
    else if (h.bottom >= runner.height + kRollClearance)
        return;  // overhead: the planner's flight profile cares only while the runner is high
    else if (h.bottom >= kRolledTop + kRollClearance)
        h.kind = HazardKind::Roll;
    else if (h.top <= runner.jumpHeight - kJumpClearance)
        h.kind = HazardKind::Jump;
    else
        h.kind = HazardKind::Block;
    hazards_.emplace_back(h);
}

// False means no tile manager was found, and both lists are then empty. True says only that the
// scene was read; the lists may still be empty.
bool TrackScan::Scan(const RunnerState& runner) {
    hazards_.clear();
    coins_.clear();
    if (!streamerRef_) {
        streamer_ = eng::FindObjectOfType<game::TileManager>();
        streamerRef_ = streamer_;
        if (!streamer_) return false;
    }
    // Must come before any version is asked for in this pass: on a repeated number PlaceWatch
    // returns its last answer without reading the hierarchy.
    ++look_;
    if (!SameBits(runner.laneSpacing, laneSpacing_) || !SameBits(runner.radius, radius_)) {
        // The lanes things were found in were for other lanes or another runner.
        laneSpacing_ = runner.laneSpacing;
        radius_ = runner.radius;
        ForgetLanes();
    }
    const auto& tiles = streamer_->activeTiles;
    if (inUse_.size() != tiles.size()) inUse_.assign(tiles.size(), {nullptr, nullptr});
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        eng::GameObject* tile = tiles[i];
        if (!tile || !tile->activeInHierarchy()) continue;
        // Each slot remembers its last tile, so the map is searched only when a slot gets a
        // different one.
        if (inUse_[i].first != tile) inUse_[i] = {tile, &ViewOf(*tile)};
        TileView& view = *inUse_[i].second;
        for (Source& src : view.sources) AddSource(view, src, runner);
        for (TileCoin& coin : view.coins) {
            eng::GameObject* g = coin.object.get();
            if (!g || !g->activeInHierarchy()) continue;
            AddCoin(g->transform(), coin.memo, view.VersionOf(g->transform(), coin.parent, look_), runner);
        }
        // A power-up still to be taken shows its model.
        for (TileCoin& pickup : view.powerUps) {
            eng::GameObject* g = pickup.object.get();
            eng::GameObject* model = g ? game::PickupModel(*g) : nullptr;
            if (!model || !model->activeInHierarchy()) continue;
            AddCoin(g->transform(), pickup.memo, view.VersionOf(g->transform(), pickup.parent, look_), runner,
                    kPowerUpWorth);
        }
    }
    if (game::ObjectPoolV2::instance) {
        // Most of the pool is waiting to be given out: its list is gone through without reloading
        // it for every entry (the coins added could, as far as the compiler knows, change it).
        const auto& pool = game::ObjectPoolV2::instance->objectPool;
        const std::size_t groups = pool.size();
        // Only ever grows, and before the data pointer below is taken, since growing could move
        // the views.
        if (poolViews_.size() < groups) poolViews_.resize(groups);
        const eng::Ref<eng::GameObject>* entries = pool.data();
        PoolGroupView* views = poolViews_.data();
        for (std::size_t i = 0; i < groups; ++i) {
            eng::GameObject* group = entries[i].get();
            if (!group || !group->activeInHierarchy()) continue;
            PoolGroupView& view = views[i];
            const auto& children = group->transform().children();
            const std::size_t count = children.size();
            // Memos go by position in the list, not by coin. A reordered list still gives right
            // answers, as children of one group with equal local positions stand in the same
            // place.
            if (view.coins.size() < count) view.coins.resize(count);
            eng::Transform* const* coins = children.data();
            CoinMemo* memos = view.coins.data();
            // One version serves all the group's coins, because they share everything above them.
            const std::uint64_t version = view.place.Version(group->transform(), look_);
            for (std::size_t k = 0; k < count; ++k)
                if (coins[k]->gameObject().activeInHierarchy()) AddCoin(*coins[k], memos[k], version, runner);
        }
    }
    return true;
}

}  // namespace content
