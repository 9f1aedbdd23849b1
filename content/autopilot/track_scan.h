#pragma once
// What the autopilot sees ahead: the runner's state, every obstacle on the tiles in use (with
// the motion of vehicles and shots, started or about to start), and the coins.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "content/runner/runner_tuning.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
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
    struct Source {
        eng::Ref<eng::GameObject> object;
        eng::Collider* collider = nullptr;
        game::MoveAbleVehicle* mover = nullptr;
        game::MoveAbleVehicle1* mover1 = nullptr;
        eng::Rigidbody* shot = nullptr;
        eng::Collider* startZone = nullptr;  // the trigger volume that sets it moving
    };
    struct TileView {
        std::vector<Source> sources;
        std::vector<eng::Ref<eng::GameObject>> coins;
        std::vector<eng::Ref<eng::GameObject>> powerUps;
    };
    const TileView& ViewOf(eng::GameObject& tile);
    void AddSource(const Source& src, const RunnerState& runner);
    void AddCoin(eng::GameObject& coin, const RunnerState& runner);

    eng::Ref<eng::Behaviour> streamerRef_;
    game::TileManager* streamer_ = nullptr;
    std::unordered_map<const eng::GameObject*, TileView> views_;
    std::vector<Hazard> hazards_;
    std::vector<CoinSpot> coins_;
};

}  // namespace content
