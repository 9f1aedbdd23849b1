#pragma once
// Private to content/.
// What the autopilot sees ahead: the runner's state, every obstacle on the tiles in use (with
// the motion of vehicles and shots, started or about to start), and the coins.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/autopilot/place_watch.h"
#include "content/runner/runner_tuning.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

namespace game {
class MoveAbleVehicle;
class MoveAbleVehicle1;
class PlayerControllerV2;
class TileManager;
}  // namespace game

namespace content {

struct RunnerState {
    float x = 0, y = 0, z = 0;  // feet
    float vy = 0;
    bool grounded = true, sliding = false, gliding = false, running = false;
    int lane = 0;  // the lane it is in or moving to: -1, 0, +1
    float speed = runner_tuning::kSpeed, gravity = -runner_tuning::kGravity;
    float jumpHeight = runner_tuning::kJumpHeight, rollTime = runner_tuning::kRollTime;
    float radius = 0.4f, height = 2, laneSpacing = runner_tuning::kLaneSpacing;
    float glideLeft = 1e9f;  // seconds of glider flight left, as its countdown shows
    float rollLeft = 0;      // seconds left of the roll under way (none can start before it ends)
    // Game time a frame moves on: the runner is steered only between frames, so at a low frame
    // rate a press comes later and a roll ends later than the plan's steps would have it.
    float frameTime = 1.0f / 60;
};

enum class HazardKind { Jump, Roll, Block };

// One obstacle as the runner will meet it: the stretch of the runner's own travel (distance from
// where it is now) over which its capsule would overlap the obstacle, per lane.
struct Hazard {
    float s0 = 0, s1 = 0;
    std::uint8_t lanes = 0;  // bit 0 left, 1 middle, 2 right
    HazardKind kind = HazardKind::Block;
    float bottom = 0, top = 0;
    bool moving = false;
};

struct CoinSpot {
    float s = 0;
    int lane = 0;
    float y = 0;
};

class TrackScan {
public:
    // How far ahead it looks, in units of the runner's travel.
    static constexpr float kLookAhead = 60;

    // Reads the scene; false when there is no running streamer to read.
    bool Scan(const RunnerState& runner);
    // Forgets what it learned about the scene's tiles (after a scene load).
    void Reset();
    const std::vector<Hazard>& hazards() const { return hazards_; }
    const std::vector<CoinSpot>& coins() const { return coins_; }

private:
    // What was worked out from a collider's place: kept while its parent's place, its own local
    // place and its size stay as they were.
    struct BoundsMemo {
        enum class Shape : unsigned char { Other, Box, Sphere };
        Shape shape = Shape::Other;  // only boxes and spheres are remembered
        int parent = -1;             // in TileView::parents
        std::uint64_t version = 0;   // of the parent's place; 0 while nothing is kept
        LocalPlace local;
        eng::Vector3 center, size;
        float radius = 0;
        eng::Collider::Bounds bounds;
        // The lanes the bounds reach into (for the runner's radius and lane spacing of the scan).
        std::uint8_t lanes = 0;
        bool lanesKnown = false;
    };
    // Where a coin was last seen: kept while its parent's place and its own local position hold
    // (whichever coin it is: its place is made of nothing else).
    struct CoinMemo {
        std::uint64_t version = 0;  // of the parent's place; 0 while nothing is kept
        eng::Vector3 local, world;
        int lane = 0;  // for the lane spacing of the scan
        bool laneKnown = false, inLane = false;
    };
    struct Source {
        eng::Ref<eng::GameObject> object;
        eng::Collider* collider = nullptr;
        game::MoveAbleVehicle* mover = nullptr;
        game::MoveAbleVehicle1* mover1 = nullptr;
        eng::Rigidbody* shot = nullptr;
        eng::Collider* startZone = nullptr;  // the trigger volume that sets it moving
        BoundsMemo bounds, startZoneBounds;
    };
    struct TileCoin {
        eng::Ref<eng::GameObject> object;
        int parent = -1;  // in TileView::parents
        CoinMemo memo;
    };
    // A parent of the tile's objects as it was when the tile was first seen, watched once a scan.
    struct Parent {
        const eng::Transform* transform = nullptr;
        PlaceWatch place;
    };
    struct TileView {
        std::vector<Source> sources;
        std::vector<TileCoin> coins;
        std::vector<TileCoin> powerUps;
        std::vector<Parent> parents;
        // The watch on t's parent while t still has the parent it had; null if not.
        PlaceWatch* ParentOf(const eng::Transform& t, int index) {
            const eng::Transform* p = t.parent();
            return index >= 0 && p && p == parents[index].transform ? &parents[index].place : nullptr;
        }
        // The version of t's parent's place; 0 when it is not the parent watched.
        std::uint64_t VersionOf(const eng::Transform& t, int index, std::uint64_t look) {
            PlaceWatch* watch = ParentOf(t, index);
            return watch ? watch->Version(*t.parent(), look) : 0;
        }
        int ParentIndex(const eng::Transform& t);
    };
    // A group of the coin pool, by its place in the pool's list.
    struct PoolGroupView {
        PlaceWatch place;
        std::vector<CoinMemo> coins;  // by child index
    };
    TileView& ViewOf(eng::GameObject& tile);
    void AddSource(TileView& view, Source& src, const RunnerState& runner);
    const eng::Collider::Bounds& BoundsOf(TileView& view, const eng::Collider& collider, BoundsMemo& memo);
    static void KnowShape(TileView& view, const eng::Collider& collider, BoundsMemo& memo);
    // A coin where it is now: where it was last time while its memo still holds (`version` is its
    // parent's place, 0 when that is not watched), else worked out afresh.
    void AddCoin(const eng::Transform& coin, CoinMemo& memo, std::uint64_t version, const RunnerState& runner,
                 int times = 1);
    void Refresh(const eng::Transform& coin, CoinMemo& memo, std::uint64_t version);
    void ForgetLanes();

    std::uint64_t look_ = 0;              // scans so far
    float laneSpacing_ = 0, radius_ = 0;  // the runner's, as the lanes kept were found for
    eng::Ref<eng::Behaviour> streamerRef_;
    game::TileManager* streamer_ = nullptr;
    std::unordered_map<const eng::GameObject*, TileView> views_;
    std::vector<std::pair<const eng::GameObject*, TileView*>> inUse_;  // as the streamer lists them
    std::vector<PoolGroupView> poolViews_;
    std::vector<Hazard> hazards_;
    std::vector<CoinSpot> coins_;
};

}  // namespace content
