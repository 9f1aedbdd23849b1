// Builds tile instances from the catalogues: ground, scenery, obstacles, traffic, coins and items.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/art_kit.h"
#include "content/art/pickup_models.h"
#include "content/art/street_models.h"
#include "content/art/world_models.h"
#include "content/juice/pickup_burst.h"
#include "content/runner/runner_tuning.h"
#include "content/scenes/run_scene.h"
#include "content/track/coin_sparkle.h"
#include "content/track/track_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/animator.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/shape.h"
#include "game/pickups/coin_above.h"
#include "game/pickups/coin_by_me.h"
#include "game/pickups/coin_move_by_me.h"
#include "game/pickups/gem.h"
#include "game/pickups/glider.h"
#include "game/pickups/loot_box.h"
#include "game/pickups/magnet.h"
#include "game/pickups/play_again_coin.h"
#include "game/pickups/score_multiplier.h"
#include "game/track/coin_spawner.h"
#include "game/track/disable_after.h"
#include "game/track/enemy.h"
#include "game/track/move_able_vehicle.h"
#include "game/track/move_able_vehicle1.h"
#include "game/track/obstacle.h"
#include "game/track/obstacle_holder.h"
#include "game/track/pooled_object.h"
#include "game/track/power_up_enable.h"
#include "game/track/rare_item_holder.h"
#include "game/track/rotator.h"
#include "game/track/tile.h"
#include "game/track/train_trigger.h"
#include "game/track/train_trigger1.h"
#include "game/track/trigger.h"

namespace content {

namespace {

using eng::Color;
using eng::GameObject;
using eng::ShapeKind;
using eng::ShapeLook;
using eng::Vector3;

// ---- Everything a tile sets ----------------------------------------------------------------------

using runner_tuning::kLaneSpacing;
// The ground runs half a unit past both ends of the tile, so the seam a world shift can leave
// between two tiles (up to one frame of the runner's travel) never opens under the runner.
constexpr float kGroundOverlap = 0.5f;
constexpr float kGroundWidth = 9;
constexpr float kGroundThickness = 1;
// Open land on both sides of the track, wide enough to reach the fog in the widest window; its
// top sits a little below the track's ground so the two never share a plane.
constexpr float kLandWidth = 160;
constexpr float kLandTop = -0.03f;
constexpr float kLandThickness = 0.2f;

// Obstacles, sized against the runner: a 2-unit capsule of radius 0.4, 1 unit while rolling,
// jumping 1.5 units high.
constexpr float kObstacleWidth = 2.1f;  // fits a lane, clear of the runner in the next one
constexpr Vector3 kJumpBarrierSize{kObstacleWidth, 0.9f, 0.4f};
constexpr float kRollGateBottom = 1.35f;  // above a rolling runner, below a standing one
constexpr float kRollGateTop = 2.9f;
constexpr float kRollGateDepth = 0.3f;
constexpr float kGantryPostX = 4.8f;  // outside the road
constexpr float kGantryBeamY = 3.1f;
constexpr float kBlockWidth = 2.2f;
// Heights of the blocking looks (Concrete, Car, Bus, Train, Wagon).
constexpr float kBlockHeight[] = {2.6f, 1.5f, 3.2f, 3.4f, 3.0f};
constexpr float kTrainCarLength = 7;  // a train is made of cars, each its own obstacle
// Vehicles come at the runner once it enters their tile. They keep their place when their tile
// is freed and go on from there when it comes back, so they must be fast enough to have driven
// well behind the runner's next arrival: in the 2.8 s a tile stays in use after the trigger,
// 32 units a second takes any vehicle of the catalogues more than 55 units back past the tile's
// start, where the runner has already gone by when the tile returns 50 units ahead of it.
constexpr float kTrafficSpeed[] = {32, 32};                  // Mover::Backward, Mover::Left
constexpr Vector3 kTrafficTriggerSize{kGroundWidth, 12, 1};  // all lanes, up to glider height
constexpr float kHornDelay = 2;                              // TrainTrigger's playSoundAfter

// The enemy stands in its lane; its projectile flies down the lane when the runner comes near.
constexpr Vector3 kEnemySize{1.4f, 2.2f, 1.2f};
constexpr float kBulletRadius = 0.3f;
constexpr float kBulletHeight = 1.0f;
constexpr float kBulletAhead = 1.0f;  // in front of the enemy
constexpr float kBulletDestroyTime = 5;
constexpr Vector3 kEnemyTriggerSize{kGroundWidth, 12, 1};

// Coins and items.
constexpr float kCoinHeight = 0.9f;
constexpr float kCoinRadius = 0.45f;
constexpr float kCoinSpacing = 2;
constexpr float kCoinSpin = 180;  // degrees per second
constexpr int kArcCoins = 5;
constexpr float kArcRunUp = 5.4f;  // the jump for a barrier starts this far before it
constexpr float kRunnerGravity = runner_tuning::kGravity;
constexpr float kRunnerSpeed = runner_tuning::kSpeed;
constexpr float kHighCoinHeight = 7.4f;  // the glider flies with its feet at 6.5
// A pooled group: rows are laid with whole groups, so a row of 4 or 5 gets 6 coins.
constexpr int kPoolGroupCoins = 3;
constexpr float kPoolGroupSpacing = kCoinSpacing;
constexpr float kItemHeight = 1.0f;
constexpr float kItemRadius = 0.5f;
constexpr float kPowerUpRadius = 0.6f;
constexpr float kItemSpin = 90;
constexpr float kEffectDuration = 0.7f;
// Pickups hover up and down this high and cast a soft shadow this wide; vehicles and blocks cast
// one as wide as they are.
constexpr float kPickupBob = 0.12f;
constexpr float kPickupShadow = 0.75f;

constexpr Color kGem{0.3f, 0.9f, 1.0f, 1};
// The burst where a pickup is taken, in the pickup's own colour: magnet, glider, multiplier; the
// loot box and the play-again coin.
constexpr Color kPowerUpBursts[] = {{1.0f, 0.3f, 0.25f, 1}, {0.45f, 0.8f, 1.0f, 1}, {0.85f, 0.5f, 1.0f, 1}};
constexpr Color kLootBoxBurst{1.0f, 0.7f, 0.2f, 1};
constexpr Color kPlayAgainBurst{0.4f, 1.0f, 0.5f, 1};
constexpr Color kLampLight{1.0f, 0.9f, 0.2f, 1};
constexpr Color kEnemyColor{0.35f, 0.1f, 0.4f, 1};
constexpr Color kBulletColor{1.0f, 0.35f, 0.1f, 1};

// What each map looks like.
struct MapStyle {
    Color ground, groundEdge, lane, barrier, gate, gantry, concrete, car, bus, train, wagon;
    Color side, building1, building2, building3;
    Color land;  // the open ground beyond the track, out to the horizon
};
constexpr MapStyle kRoadStyle{
    {0.22f, 0.23f, 0.26f, 1}, {0.6f, 0.6f, 0.58f, 1},  {0.95f, 0.95f, 0.9f, 1}, {0.9f, 0.2f, 0.15f, 1},
    {0.95f, 0.6f, 0.1f, 1},   {0.4f, 0.42f, 0.45f, 1}, {0.7f, 0.7f, 0.68f, 1},  {0.15f, 0.45f, 0.85f, 1},
    {0.95f, 0.75f, 0.1f, 1},  {0.8f, 0.2f, 0.2f, 1},   {0.5f, 0.35f, 0.25f, 1}, {0.35f, 0.6f, 0.3f, 1},
    {0.75f, 0.55f, 0.45f, 1}, {0.55f, 0.6f, 0.7f, 1},  {0.85f, 0.8f, 0.65f, 1}, {0.45f, 0.52f, 0.40f, 1}};
constexpr MapStyle kTrainStyle{
    {0.42f, 0.38f, 0.34f, 1}, {0.3f, 0.28f, 0.25f, 1},  {0.55f, 0.55f, 0.58f, 1}, {0.95f, 0.8f, 0.1f, 1},
    {0.95f, 0.45f, 0.1f, 1},  {0.3f, 0.3f, 0.33f, 1},   {0.6f, 0.6f, 0.6f, 1},    {0.2f, 0.5f, 0.8f, 1},
    {0.9f, 0.7f, 0.15f, 1},   {0.15f, 0.45f, 0.75f, 1}, {0.55f, 0.3f, 0.2f, 1},   {0.45f, 0.55f, 0.3f, 1},
    {0.6f, 0.45f, 0.35f, 1},  {0.45f, 0.5f, 0.55f, 1},  {0.7f, 0.65f, 0.55f, 1},  {0.47f, 0.50f, 0.36f, 1}};
// Side scenery: buildings (road) or sheds and trees (rails), placed by a per-kind pattern.
constexpr float kSideX = 6.2f;    // verge or platform beside the track
constexpr float kBuildingX = 11;  // centre of the buildings' row
constexpr float kBuildingDepth = 8;
constexpr int kBuildingsPerSide = 3;
constexpr float kPostX = 4.9f;  // street lamps or catenary masts
constexpr float kPostHeight = 5;

// The looks of the pieces: markings, scenery and the details of obstacles and items.
constexpr float kMarkingY = 0.005f;  // painted on the ground, just above it
// The sleeper bed lies on the ground (not in its plane); its sleepers are a filtered pattern.
constexpr Vector3 kSleeperBedSize{2.0f, 0.04f, kTileLength};
constexpr float kRailOffset = 0.72f;  // from the lane centre
constexpr Vector3 kRailSize{0.1f, 0.12f, kTileLength};
constexpr float kDashFirst = 2, kDashEvery = 6;
constexpr Vector3 kDashSize{0.12f, 0.01f, 3};
constexpr Vector3 kVergeSize{3.4f, 0.14f, kTileLength};
constexpr float kPlatformHeight = 0.75f;         // the railway's verges
constexpr float kRowFirstZ = 5, kRowEvery = 10;  // buildings along each side
constexpr float kRowLength = 8.5f;
constexpr float kRowJitter = 0.8f;  // sideways, by the pattern
constexpr float kBuildingBase = 5, kBuildingStep = 1.6f;
constexpr float kShedBase = 2.5f, kShedStep = 0.8f, kShedWidth = 4;
constexpr float kTreeInside = 2.5f, kTreeAhead = 4.5f;
constexpr Vector3 kCrownSize{2.2f, 2.6f, 2.2f};
constexpr float kCrownY = 2.8f;
constexpr Vector3 kTrunkSize{0.3f, 1.6f, 0.3f};
constexpr float kPostZ[] = {3, 18};
constexpr float kLampReach = 0.5f;
constexpr Vector3 kLampSize{1.1f, 0.15f, 0.35f};
constexpr float kFootOffset = 0.8f;
constexpr float kGantryThickness = 0.3f;
constexpr float kCarGap = 0.3f;  // between the cars of a train
constexpr float kHeadLampX = 0.7f, kHeadLampY = 0.7f;
constexpr Vector3 kHeadLampSize{0.3f, 0.3f, 0.05f};
constexpr Color kHeadLampColor{1, 1, 0.85f, 1};
constexpr float kEyesY = 0.8f;  // of the enemy's height
constexpr Vector3 kEyesSize{0.9f, 0.18f, 0.05f};
constexpr Color kEyesColor{1, 0.2f, 0.1f, 1};
constexpr float kMuzzleAhead = 0.1f;
constexpr Color kSmokeColor{0.5f, 0.5f, 0.5f, 1};
constexpr float kSpotBlockLength = 1.5f;  // the road block an obstacle spot may show
constexpr float kEffectSize = 1.2f;

// ---------------------------------------------------------------------------------------------

const MapStyle& StyleOf(MapKind map) {
    return map == MapKind::Road ? kRoadStyle : kTrainStyle;
}

float LaneX(int lane) {
    return lane * kLaneSpacing;
}

GameObject& Child(GameObject& parent, const std::string& name, Vector3 local) {
    auto& g = GameObject::Create(name);
    g.transform().SetParent(&parent.transform(), false);
    g.transform().SetLocalPosition(local);
    return g;
}

eng::Shape& Look(GameObject& g, ShapeKind kind, Vector3 size, Color color, ShapeLook look = ShapeLook::Plain,
                 Vector3 offset = {}) {
    auto& s = g.AddComponent<eng::Shape>();
    s.kind = kind;
    s.size = size;
    s.color = color;
    s.look = look;
    s.offset = offset;
    return s;
}

// A pickup's model floats and casts its shadow.
eng::Shape& PickupLook(GameObject& g, art::PickupModel model, ShapeLook look = ShapeLook::Plain) {
    auto& s = g.AddComponent<eng::Shape>();
    art::UseModel(s, art::PickupMesh(model));
    s.look = look;
    s.bob = kPickupBob;
    s.shadow = kPickupShadow;
    return s;
}

eng::BoxCollider& TriggerBox(GameObject& g, Vector3 size, Vector3 center = {}) {
    auto& box = g.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = center;
    return box;
}

// A visible box whose trigger volume crashes the runner; its pivot is on the ground.
GameObject& ObstacleBox(GameObject& parent, const std::string& name, Vector3 local, Vector3 size, Color color,
                        ShapeLook look = ShapeLook::Plain, float bottom = 0) {
    auto& g = Child(parent, name, local);
    g.tag = "Obstacle";
    Vector3 centre{0, bottom + size.y / 2, 0};
    TriggerBox(g, size, centre);
    Look(g, ShapeKind::Box, size, color, look, centre);
    g.AddComponent<game::Obstacle>();
    return g;
}

// The obstacle's box gives way to its model, which carries its own stripes and colours.
eng::Shape& ModelLook(GameObject& g, int model) {
    auto& shape = *g.GetComponent<eng::Shape>();
    art::UseModel(shape, model);
    shape.look = ShapeLook::Plain;
    return shape;
}

class TileBuilder {
public:
    TileBuilder(MapKind map, int kind, GameObject& root)
        : map_(map), kind_(kind), style_(StyleOf(map)), root_(root) {
        tile_ = &root.AddComponent<game::Tile>();
    }

    void Ground() {
        auto& ground = Child(root_, "Ground", {0, -kGroundThickness / 2, kTileLength / 2});
        ground.tag = "Ground";
        ground.layer = kGroundLayer;
        Vector3 size{kGroundWidth, kGroundThickness, kTileLength + 2 * kGroundOverlap};
        ground.AddComponent<eng::BoxCollider>().size = size;
        Look(ground, ShapeKind::Box, size, style_.ground);
        auto& land = Child(root_, "Land", {0, kLandTop - kLandThickness / 2, kTileLength / 2});
        Look(land, ShapeKind::Box, {kLandWidth, kLandThickness, kTileLength + 2 * kGroundOverlap},
             style_.land);
        for (int lane = -1; lane <= 1; ++lane) {
            if (map_ == MapKind::Train) {
                // A sleeper bed and two rails per lane.
                auto& bed = Child(root_, "Sleepers", {LaneX(lane), kSleeperBedSize.y / 2, kTileLength / 2});
                Look(bed, ShapeKind::Box, kSleeperBedSize, style_.groundEdge, ShapeLook::Sleepers);
                for (float side : {-kRailOffset, kRailOffset}) {
                    auto& rail = Child(root_, "Rail", {LaneX(lane) + side, kRailSize.y / 2, kTileLength / 2});
                    Look(rail, ShapeKind::Box, kRailSize, style_.lane);
                }
            } else if (lane != 1) {
                // Dashed lines between the lanes.
                for (float z = kDashFirst; z < kTileLength; z += kDashEvery) {
                    auto& dash = Child(root_, "Lane line",
                                       {LaneX(lane) + kLaneSpacing / 2, kMarkingY, z + kDashSize.z / 2});
                    Look(dash, ShapeKind::Box, kDashSize, style_.lane);
                }
            }
        }
        for (float side : {-1.0f, 1.0f}) {
            auto& edge = Child(root_, "Verge", {side * kSideX, kVergeSize.y / 2, kTileLength / 2});
            auto& edgeLook = Look(edge, ShapeKind::Box, kVergeSize, style_.groundEdge);
            if (map_ == MapKind::Train) {
                // The railway's verges are station platforms.
                art::UseModel(edgeLook, art::PlatformMesh(kVergeSize.x, kPlatformHeight, kVergeSize.z,
                                                          kVergeSize.y / 2));
                edgeLook.size = {-side, 1, 1};
            }
        }
    }

    void Scenery() {
        const Color colours[] = {style_.building1, style_.building2, style_.building3};
        for (float side : {-1.0f, 1.0f}) {
            for (int i = 0; i < kBuildingsPerSide; ++i) {
                // A fixed pattern per kind and side, so each kind has its own skyline.
                int pick = (kind_ * 7 + i * 3 + (side > 0 ? 5 : 0)) % 9;
                bool road = map_ == MapKind::Road;
                float height =
                    road ? kBuildingBase + pick * kBuildingStep : kShedBase + (pick % 4) * kShedStep;
                float width = road ? kBuildingDepth : kShedWidth;
                float z = kRowFirstZ + i * kRowEvery;
                auto& b = Child(root_, road ? "Building" : "Shed",
                                {side * (kBuildingX + (pick % 3) * kRowJitter), 0, z});
                // Its street face towards the track: the model's faces -x, mirrored on the left.
                auto& look = Look(b, ShapeKind::Box, {width, height, kRowLength}, colours[pick % 3]);
                art::UseModel(
                    look, art::BuildingMesh(width, height, kRowLength, colours[pick % 3], pick, side < 0));
                look.size = {side, 1, 1};
                if (!road) {
                    auto& tree = Child(root_, "Tree", {side * (kBuildingX - kTreeInside), 0, z + kTreeAhead});
                    Look(tree, ShapeKind::Sphere, kCrownSize, style_.side, ShapeLook::Plain, {0, kCrownY, 0});
                    Look(Child(tree, "Trunk", {}), ShapeKind::Cylinder, kTrunkSize, style_.wagon,
                         ShapeLook::Plain, {0, kTrunkSize.y / 2, 0});
                }
            }
            for (float z : kPostZ) {
                bool road = map_ == MapKind::Road;
                const bool first = z == kPostZ[0];
                auto& post = Child(root_, road ? "Street lamp" : "Mast", {side * kPostX, 0, z});
                // The post carries what stands by it: a bench and a bin or a tree on the pavement, a
                // signal or half a portal gantry over the track.
                auto& postLook = Look(post, ShapeKind::Box, {}, style_.gantry);
                art::UseModel(
                    postLook,
                    road ? art::StreetLampMesh(kPostHeight,
                                               first ? art::LampSide::BenchAndBin : art::LampSide::Tree)
                         : art::MastMesh(kPostHeight, first ? art::MastKind::Signal : art::MastKind::Portal,
                                         kPostX, kLaneSpacing));
                postLook.size = {side, 1, 1};
                auto& head = Child(post, "Lamp", {-side * kLampReach, kPostHeight, 0});
                Look(head, ShapeKind::Box, kLampSize, road ? kLampLight : style_.gantry,
                     road ? ShapeLook::Glow : ShapeLook::Plain);
            }
        }
    }

    void Add(const Piece& p) {
        switch (p.kind) {
            case PieceKind::Jump:
                JumpBarrier(root_, p.lane, p.z);
                break;
            case PieceKind::Roll:
                RollGate(root_, p.lane, p.z);
                break;
            case PieceKind::Block:
                BlockPiece(root_, p.lane, p.z, p.length, p.look);
                break;
            case PieceKind::Traffic:
                TrafficPiece(p);
                break;
            case PieceKind::Enemy:
                EnemyPiece(p);
                break;
            case PieceKind::Coins:
                // A row is laid with the coin pool's groups, which come back full each time the
                // pool gives them out: collected tile coins never return, and an endless run
                // would run dry.
                for (int i = 0; i < p.count; i += kPoolGroupCoins)
                    Child(root_, "Coin spawner", {LaneX(p.lane), 0, p.z + i * kCoinSpacing})
                        .AddComponent<game::CoinSpawner>();
                break;
            case PieceKind::Arc:
                CoinArc(p.lane, p.z);
                break;
            case PieceKind::High:
                HighCoins(p);
                break;
            case PieceKind::Spawner:
                Child(root_, "Coin spawner", {LaneX(p.lane), 0, p.z}).AddComponent<game::CoinSpawner>();
                break;
            case PieceKind::Holder:
                ObstacleSpot(p);
                break;
            case PieceKind::Rare:
                RareSpot(p);
                break;
            case PieceKind::PowerUp:
                PowerUpSpot(p);
                break;
            case PieceKind::Gem:
                tile_->gemContainers.emplace_back(GemItem(root_, {LaneX(p.lane), kItemHeight, p.z}));
                break;
        }
    }

    // Every obstacle of the tile comes back when the tile is used again.
    void CollectObstacles() {
        std::vector<GameObject*> stack{&root_};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (g->tag == "Obstacle") tile_->obstacles.emplace_back(g);
            for (eng::Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
        }
    }

private:
    GameObject& JumpBarrier(GameObject& parent, int lane, float z) {
        auto& g = ObstacleBox(parent, "Barrier", {LaneX(lane), 0, z}, kJumpBarrierSize, style_.barrier,
                              ShapeLook::Striped);
        ModelLook(g, art::JumpBarrierMesh(kJumpBarrierSize.x, kJumpBarrierSize.y));
        // The feet are part of the model.
        for (float side : {-kFootOffset, kFootOffset}) Child(g, "Foot", {side, 0, 0});
        return g;
    }

    // A panel hanging from a gantry across the road; the runner rolls under it.
    GameObject& RollGate(GameObject& parent, int lane, float z) {
        // One gantry per depth on the tile itself; an obstacle spot's gate brings its own.
        if (&parent != &root_ || gantries_.insert_unique(z)) {
            auto& gantry = Child(parent, "Gantry", {0, 0, z});
            Look(gantry, ShapeKind::Box,
                 {2 * kGantryPostX + kGantryThickness, kGantryThickness, kGantryThickness}, style_.gantry,
                 ShapeLook::Plain, {0, kGantryBeamY + kGantryThickness / 2, 0});
            for (float side : {-1.0f, 1.0f})
                Look(Child(gantry, "Post", {side * kGantryPostX, 0, 0}), ShapeKind::Box,
                     {kGantryThickness, kGantryBeamY, kGantryThickness}, style_.gantry, ShapeLook::Plain,
                     {0, kGantryBeamY / 2, 0});
        }
        Vector3 size{kObstacleWidth, kRollGateTop - kRollGateBottom, kRollGateDepth};
        auto& gate = ObstacleBox(parent, "Gate", {LaneX(lane), 0, z}, size, style_.gate, ShapeLook::Striped,
                                 kRollGateBottom);
        ModelLook(gate, art::RollBarMesh(kObstacleWidth, kRollGateBottom, kRollGateTop));
        return gate;
    }

    Color BlockColor(BlockLook look) const {
        switch (look) {
            case BlockLook::Concrete:
                return style_.concrete;
            case BlockLook::Car:
                return style_.car;
            case BlockLook::Bus:
                return style_.bus;
            case BlockLook::Train:
                return style_.train;
            case BlockLook::Wagon:
                return style_.wagon;
        }
        return style_.concrete;
    }

    static art::VehicleKind VehicleOf(BlockLook look) {
        switch (look) {
            case BlockLook::Car:
                return art::VehicleKind::Car;
            case BlockLook::Bus:
                return art::VehicleKind::Bus;
            case BlockLook::Wagon:
                return art::VehicleKind::Wagon;
            default:
                return art::VehicleKind::Train;
        }
    }

    // A blocking obstacle from z to z + length; trains are split into cars.
    void BlockPiece(GameObject& parent, int lane, float z, float length, BlockLook look,
                    const char* name = nullptr) {
        float height = kBlockHeight[static_cast<int>(look)];
        int parts = look == BlockLook::Train
                        ? std::max(1, static_cast<int>(std::round(length / kTrainCarLength)))
                        : 1;
        float partLength = length / parts;
        for (int i = 0; i < parts; ++i) {
            float centre = z + (i + 0.5f) * partLength;
            const char* label = name                       ? name
                                : look == BlockLook::Train ? "Train car"
                                : look == BlockLook::Car   ? "Car"
                                : look == BlockLook::Bus   ? "Bus"
                                : look == BlockLook::Wagon ? "Wagon"
                                                           : "Road block";
            // Cars leave a little gap between them so they read as a train.
            float gap = parts > 1 ? kCarGap : 0;
            auto& body = ObstacleBox(parent, label, {LaneX(lane), 0, centre},
                                     {kBlockWidth, height, partLength - gap}, BlockColor(look),
                                     look == BlockLook::Concrete ? ShapeLook::Striped : ShapeLook::Plain);
            const float bodyLength = partLength - gap;
            eng::Shape& shape = look == BlockLook::Concrete
                                    ? ModelLook(body, art::WallMesh(kBlockWidth, height, bodyLength))
                                    : ModelLook(body, art::VehicleMesh(VehicleOf(look), kBlockWidth, height,
                                                                       bodyLength, BlockColor(look)));
            if (look != BlockLook::Concrete) {
                // The windows and the roof are part of the model.
                Child(body, "Windows", {});
                Child(body, "Roof", {});
            }
            shape.shadow = kBlockWidth;
        }
    }

    // A vehicle waiting in its lane (facing the runner) and the trigger volume that starts it.
    void TrafficPiece(const Piece& p) {
        auto& vehicle = Child(root_,
                              p.look == BlockLook::Train ? "Train"
                              : p.look == BlockLook::Bus ? "Bus"
                                                         : "Car",
                              {LaneX(p.lane), 0, p.z});
        auto& zone = Child(root_, "Traffic trigger", {0, 0, p.triggerZ});
        TriggerBox(zone, kTrafficTriggerSize, {0, kTrafficTriggerSize.y / 2, 0});
        float speed = kTrafficSpeed[static_cast<int>(p.mover)];
        if (p.mover == Mover::Backward) {
            vehicle.AddComponent<game::MoveAbleVehicle>().speed = speed;
            auto& t = zone.AddComponent<game::TrainTrigger>();
            t.train = &vehicle;
            t.playSoundAfter = kHornDelay;
        } else {
            // Turned a quarter to the right, its left is the runner's way back down the track; the
            // body is laid along the vehicle's own x to match.
            vehicle.transform().SetLocalRotation(eng::Quaternion::Euler(0, -90, 0));
            vehicle.AddComponent<game::MoveAbleVehicle1>().speed = speed;
            zone.AddComponent<game::TrainTrigger1>().train = &vehicle;
        }
        // The body lies in the track's axes whichever way the vehicle is turned.
        auto& body = Child(vehicle, "Body", {});
        body.transform().SetLocalRotation(vehicle.transform().localRotation().Inverse());
        BlockPiece(body, 0, 0, p.length, p.look);
        // Head lamps facing the runner.
        for (float side : {-kHeadLampX, kHeadLampX})
            Look(Child(body, "Head lamp", {side, kHeadLampY, -kHeadLampSize.z / 2}), ShapeKind::Sphere,
                 kHeadLampSize, kHeadLampColor, ShapeLook::Glow);
    }

    void EnemyPiece(const Piece& p) {
        auto& enemyObject = ObstacleBox(root_, "Enemy", {LaneX(p.lane), 0, p.z}, kEnemySize, kEnemyColor);
        auto& enemy = enemyObject.AddComponent<game::Enemy>();
        enemy.animatorEnemy = &enemyObject.AddComponent<eng::Animator>();
        enemy.bulletDestroyTime = kBulletDestroyTime;
        Look(Child(enemyObject, "Eyes", {0, kEnemySize.y * kEyesY, -kEnemySize.z / 2}), ShapeKind::Box,
             kEyesSize, kEyesColor, ShapeLook::Glow);
        auto& fire = Child(enemyObject, "Muzzle fire", {0, kBulletHeight, -kEnemySize.z / 2 - kMuzzleAhead});
        enemy.fireParticleSystem = &fire.AddComponent<eng::ParticleSystem>();
        auto& smoke = Child(fire, "Smoke", {});
        smoke.AddComponent<eng::ParticleSystem>().color = kSmokeColor;

        auto& bullet =
            Child(root_, "Enemy shot", {LaneX(p.lane), kBulletHeight, p.z - kEnemySize.z / 2 - kBulletAhead});
        bullet.tag = "Obstacle";
        auto& volume = bullet.AddComponent<eng::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = kBulletRadius;
        Look(bullet, ShapeKind::Sphere, Vector3::one() * (2 * kBulletRadius), kBulletColor, ShapeLook::Glow);
        bullet.AddComponent<game::Obstacle>();
        auto& rb = bullet.AddComponent<eng::Rigidbody>();
        rb.useGravity = false;
        enemy.bulletRB = &rb;

        auto& zone = Child(root_, "Enemy trigger", {0, 0, p.triggerZ});
        TriggerBox(zone, kEnemyTriggerSize, {0, kEnemyTriggerSize.y / 2, 0});
        zone.AddComponent<game::Trigger>().enemyObject = &enemyObject;
    }

    // The coins follow the runner's flight over a barrier centred at z.
    void CoinArc(int lane, float z) {
        const float jumpSpeed = runner_tuning::JumpSpeed();
        float flight = 2 * jumpSpeed / kRunnerGravity;
        for (int i = 0; i < kArcCoins; ++i) {
            float t = flight * (i + 1) / (kArcCoins + 1);
            float height = jumpSpeed * t - 0.5f * kRunnerGravity * t * t;
            Coin(root_, {LaneX(lane), kCoinHeight + height, z - kArcRunUp + kRunnerSpeed * t});
        }
    }

    void HighCoins(const Piece& p) {
        auto& group = Child(root_, "High coins", {LaneX(p.lane), 0, p.z});
        auto& above = group.AddComponent<game::CoinAbove>();
        above.coinHolder = &group;
        for (int i = 0; i < p.count; ++i) {
            GameObject& coin = Coin(group, {0, kHighCoinHeight, i * kCoinSpacing});
            coin.SetActive(false);
            above.coinsAbove.emplace_back(coin);
        }
    }

    void ObstacleSpot(const Piece& p) {
        auto& spot = Child(root_, "Obstacle spot", {});
        auto& holder = spot.AddComponent<game::ObstacleHolder>();
        for (Alternative a : p.alternatives) {
            // Each alternative is a group; the tagged obstacle inside is what a crash switches off.
            auto& group = Child(spot, "Alternative", {});
            switch (a) {
                case Alternative::Jump:
                    JumpBarrier(group, p.lane, p.z);
                    break;
                case Alternative::Roll:
                    RollGate(group, p.lane, p.z);
                    break;
                case Alternative::Block:
                    BlockPiece(group, p.lane, p.z - kSpotBlockLength / 2, kSpotBlockLength,
                               BlockLook::Concrete);
                    break;
            }
            holder.obstacles.push_back(&group);
        }
    }

    void RareSpot(const Piece& p) {
        auto& spot = Child(root_, "Rare item spot", {LaneX(p.lane), kItemHeight, p.z});
        auto& holder = spot.AddComponent<game::RareItemHolder>();
        holder.rareItems = {&GemItem(spot, {}), &LootBoxItem(spot), &PlayAgainCoinItem(spot)};
    }

    void PowerUpSpot(const Piece& p) {
        auto& spot = Child(root_, "Power-up spot", {LaneX(p.lane), kItemHeight, p.z});
        auto& holder = spot.AddComponent<game::PowerUpEnable>();
        const char* names[] = {"Magnet", "Glider", "ScoreMultiplier"};
        const art::PickupModel models[] = {art::PickupModel::Magnet, art::PickupModel::Glider,
                                           art::PickupModel::Multiplier};
        for (int i = 0; i < 3; ++i) {
            // The pickup: a trigger volume with its model as the first child.
            auto& pickup = Child(spot, names[i], {});
            auto& volume = pickup.AddComponent<eng::SphereCollider>();
            volume.isTrigger = true;
            volume.radius = kPowerUpRadius;
            auto& model = Child(pickup, "Model", {});
            PickupLook(model, models[i], ShapeLook::Sparkle);
            model.AddComponent<game::Rotator>().rotationSpeed = {0, kItemSpin, 0};
            pickup.AddComponent<juice::PickupBurst>().color = kPowerUpBursts[i];  // before the pickup
            switch (static_cast<PowerUpKind>(i)) {
                case PowerUpKind::Magnet:
                    pickup.AddComponent<game::Magnet>();
                    break;
                case PowerUpKind::Glider:
                    pickup.AddComponent<game::Glider>();
                    break;
                case PowerUpKind::ScoreMultiplier:
                    pickup.AddComponent<game::ScoreMultiplier>();
                    break;
            }
            pickup.SetActive(static_cast<int>(p.powerUp) == i);  // the scene's own choice
            holder.powerUps.push_back(&pickup);
        }
        tile_->powerUpHolders.emplace_back(spot);
    }

    GameObject& ItemBase(GameObject& parent, const std::string& name, Vector3 local) {
        auto& item = Child(parent, name, local);
        auto& volume = item.AddComponent<eng::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = kItemRadius;
        item.AddComponent<game::Rotator>().rotationSpeed = {0, kItemSpin, 0};
        return item;
    }
    GameObject& GemItem(GameObject& parent, Vector3 local) {
        auto& gem = ItemBase(parent, "Gem", local);
        PickupLook(gem, art::PickupModel::Gem, ShapeLook::Sparkle);
        gem.AddComponent<juice::PickupBurst>().color = kGem;
        gem.AddComponent<game::Gem>();
        return gem;
    }
    GameObject& LootBoxItem(GameObject& parent) {
        auto& box = ItemBase(parent, "LootBox", {});
        PickupLook(box, art::PickupModel::LootBox);
        box.AddComponent<juice::PickupBurst>().color = kLootBoxBurst;
        box.AddComponent<game::LootBox>();
        return box;
    }
    GameObject& PlayAgainCoinItem(GameObject& parent) {
        auto& coin = ItemBase(parent, "PlayAgainCoin", {});
        PickupLook(Child(coin, "Model", {}), art::PickupModel::PlayAgainCoin, ShapeLook::Sparkle);
        coin.AddComponent<juice::PickupBurst>().color = kPlayAgainBurst;
        coin.AddComponent<game::PlayAgainCoin>();
        return coin;
    }

    // Unique depths of the gantries already built on this tile.
    struct DepthSet {
        std::vector<float> z;
        bool insert_unique(float v) {
            if (std::find(z.begin(), z.end(), v) != z.end()) return false;
            z.push_back(v);
            return true;
        }
    };

public:
    static GameObject& Coin(GameObject& parent, Vector3 local) {
        auto& coin = Child(parent, "Coin", local);
        auto& volume = coin.AddComponent<eng::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = kCoinRadius;
        coin.AddComponent<game::CoinByMe>();
        coin.AddComponent<CoinSparkle>();  // after the pickup, which it follows
        // Off: a coin rests until the magnet touches it (an enabled one would always fly).
        coin.AddComponent<game::CoinMoveByMe>().SetEnabled(false);
        coin.AddComponent<game::Rotator>().rotationSpeed = {0, kCoinSpin, 0};
        // Stood on its edge to face the runner; the coin object spins about the vertical.
        auto& model = Child(coin, "Model", {});
        model.transform().SetLocalRotation(eng::Quaternion::Euler(90, 0, 0));
        PickupLook(model, art::PickupModel::Coin, ShapeLook::Sparkle);
        return coin;
    }

private:
    MapKind map_;
    int kind_;
    const MapStyle& style_;
    GameObject& root_;
    game::Tile* tile_ = nullptr;
    DepthSet gantries_;
};

}  // namespace

const std::vector<TileLayout>& Catalogue(MapKind map) {
    return map == MapKind::Road ? RoadCatalogue() : TrainCatalogue();
}

GameObject& BuildTile(MapKind map, int kind, int instance) {
    auto& root = GameObject::Create((map == MapKind::Road ? "Road tile " : "Rail tile ") +
                                    std::to_string(kind) + "." + std::to_string(instance));
    root.layer = kWorldLayer;
    TileBuilder builder(map, kind, root);
    builder.Ground();
    builder.Scenery();
    for (const Piece& p : Catalogue(map).at(static_cast<std::size_t>(kind))) builder.Add(p);
    builder.CollectObstacles();
    root.SetActive(false);
    return root;
}

GameObject& BuildLeadIn(MapKind map) {
    auto& root = GameObject::Create(map == MapKind::Road ? "Road lead-in" : "Rail lead-in");
    root.layer = kWorldLayer;
    root.transform().SetLocalPosition({0, 0, -kTileLength});
    TileBuilder builder(map, 0, root);
    builder.Ground();
    builder.Scenery();
    return root;
}

GameObject& BuildCoinGroup() {
    auto& group = GameObject::Create("Coin group");
    group.layer = kWorldLayer;
    group.AddComponent<game::PooledObject>();
    for (int i = 0; i < kPoolGroupCoins; ++i)
        TileBuilder::Coin(group, {0, kCoinHeight, i * kPoolGroupSpacing});
    return group;
}

GameObject& BuildPickupEffect() {
    auto& effect = GameObject::Create("Pickup effect");
    effect.layer = kWorldLayer;
    Look(effect, ShapeKind::Sphere, Vector3::one() * kEffectSize, kGem, ShapeLook::Sparkle);
    effect.AddComponent<eng::ParticleSystem>().color = kGem;
    effect.AddComponent<game::DisableAfter>().delay = kEffectDuration;
    return effect;
}

}  // namespace content
