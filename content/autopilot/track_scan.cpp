#include "content/autopilot/track_scan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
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
#include "game/track/train_trigger.h"
#include "game/track/train_trigger1.h"
#include "game/track/trigger.h"

namespace content {

namespace {

// ---- How the runner's body is judged against an obstacle -------------------------------------------

constexpr float kSideMargin = 0.15f;   // beyond the capsule's radius, sideways
constexpr float kDepthMargin = 0.25f;  // beyond the capsule's radius, along the track
constexpr float kRolledTop = 1.0f;     // the rolled capsule's top
constexpr float kRollClearance = 0.1f;
constexpr float kJumpClearance = 0.3f;  // below the jump's apex
constexpr float kLaneCatch = 0.8f;      // a coin this close to a lane centre is in the lane
constexpr int kPowerUpWorth = 4;        // coins: a power-up is worth a detour, never a risk

bool Overlaps(float a0, float a1, float b0, float b1) {
    return a1 > b0 && a0 < b1;
}

}  // namespace

void TrackScan::Reset() {
    streamer_ = nullptr;
    streamerRef_.reset();
    views_.clear();
    hazards_.clear();
    coins_.clear();
}

const TrackScan::TileView& TrackScan::ViewOf(eng::GameObject& tile) {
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
    for (eng::GameObject* g : all) {
        auto* zone = g->GetComponent<eng::Collider>();
        if (!zone) continue;
        if (auto* t = g->GetComponent<game::TrainTrigger>(); t && t->train) startZones[t->train] = zone;
        if (auto* t = g->GetComponent<game::TrainTrigger1>(); t && t->train) startZones[t->train] = zone;
        if (auto* t = g->GetComponent<game::Trigger>(); t && t->enemyObject)
            if (auto* enemy = t->enemyObject->GetComponent<game::Enemy>(); enemy && enemy->bulletRB)
                startZones[&enemy->bulletRB->gameObject()] = zone;
    }
    for (eng::GameObject* g : all) {
        if (g->GetComponent<game::CoinByMe>()) view.coins.emplace_back(g);
        if (g->GetComponent<game::Magnet>() || g->GetComponent<game::Glider>() ||
            g->GetComponent<game::ScoreMultiplier>())
            view.powerUps.emplace_back(g);
        if (!g->GetComponent<game::Obstacle>()) continue;
        Source src;
        src.object = g;
        src.collider = g->GetComponent<eng::Collider>();
        if (!src.collider) continue;
        src.shot = g->GetComponent<eng::Rigidbody>();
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
        view.sources.push_back(src);
    }
    return views_.emplace(&tile, std::move(view)).first->second;
}

bool TrackScan::Scan(const RunnerState& runner) {
    hazards_.clear();
    coins_.clear();
    if (!streamerRef_) {
        streamer_ = eng::FindObjectOfType<game::TileManager>();
        streamerRef_ = streamer_;
        if (!streamer_) return false;
    }
    for (eng::GameObject* tile : streamer_->activeTiles) {
        if (!tile || !tile->activeInHierarchy()) continue;
        const TileView& view = ViewOf(*tile);
        for (const Source& src : view.sources) AddSource(src, runner);
        for (const auto& coin : view.coins)
            if (coin && coin->activeInHierarchy()) AddCoin(*coin, runner);
        // A power-up still to be taken shows its model.
        for (const auto& pickup : view.powerUps) {
            eng::GameObject* model = pickup ? game::PickupModel(*pickup) : nullptr;
            if (!model || !model->activeInHierarchy()) continue;
            for (int i = 0; i < kPowerUpWorth; ++i) AddCoin(*pickup, runner);
        }
    }
    if (game::ObjectPoolV2::instance)
        for (const auto& group : game::ObjectPoolV2::instance->objectPool)
            if (group && group->activeInHierarchy())
                for (eng::Transform* c : group->transform().children())
                    if (c->gameObject().activeInHierarchy()) AddCoin(c->gameObject(), runner);
    return true;
}

void TrackScan::AddSource(const Source& src, const RunnerState& runner) {
    eng::GameObject* g = src.object.get();
    if (!g || !g->activeInHierarchy() || !src.collider->enabled()) return;
    eng::Collider::Bounds b = src.collider->WorldBounds();
    const float r = runner.radius;

    Hazard h;
    for (int lane = -1; lane <= 1; ++lane) {
        float c = lane * runner.laneSpacing;
        if (Overlaps(b.min.x, b.max.x, c - r - kSideMargin, c + r + kSideMargin)) h.lanes |= 1u << (lane + 1);
    }
    if (!h.lanes) return;
    h.bottom = b.min.y;
    h.top = b.max.y;

    // Its motion along the track: already moving, or starting when the runner reaches its trigger.
    float u = runner.speed, vz = 0, ts = 0;
    bool willMove = false;
    auto startTime = [&](bool moving) {
        if (moving) return true;
        if (!src.startZone || !src.startZone->gameObject().activeInHierarchy()) return false;
        float zoneNear = src.startZone->WorldBounds().min.z - r - runner.z;
        if (zoneNear < 0 || u <= 0) return false;  // passed already: it stays where it is
        ts = zoneNear / u;
        return true;
    };
    if (src.mover || src.mover1) {
        eng::Behaviour* mover = src.mover ? static_cast<eng::Behaviour*>(src.mover) : src.mover1;
        bool moving = src.mover ? src.mover->isMoving : src.mover1->isMoving;
        float speed = src.mover ? src.mover->speed : src.mover1->speed;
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
            vz = -game::Enemy::kShotImpulse * eng::Time::fixedDeltaTime / std::max(src.shot->mass, 1e-3f);
            willMove = true;
        }
    }

    float zmin = b.min.z - runner.z, zmax = b.max.z - runner.z;
    float s0 = zmin - r - kDepthMargin, s1 = zmax + r + kDepthMargin;
    if (willMove && vz != 0) {
        h.moving = true;
        float lo = 1e9f, hi = -1e9f;
        // Before it starts it stands still.
        float startS = u * ts;
        if (s0 < startS) lo = s0, hi = std::min(s1, startS);
        float w = u - vz;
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
    if (s1 < 0 || s0 > kLookAhead) return;
    h.s0 = s0;
    h.s1 = s1;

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
    hazards_.push_back(h);
}

void TrackScan::AddCoin(eng::GameObject& coin, const RunnerState& runner) {
    eng::Vector3 p = coin.transform().position();
    float s = p.z - runner.z;
    if (s < 0 || s > kLookAhead) return;
    int lane = static_cast<int>(std::lround(p.x / runner.laneSpacing));
    if (lane < -1 || lane > 1 || std::fabs(p.x - lane * runner.laneSpacing) > kLaneCatch) return;
    coins_.push_back({s, lane, p.y});
}

}  // namespace content
