// The track's part of a run scene: the tile instances of the map, the streamer, the floating
// origin, the scenery effects and the two pools.
#include <vector>

#include "content/scenes/run_scene.h"
#include "content/track/track_catalogue.h"
#include "engine/core/game_object.h"
#include "game/runner/camera_controller.h"
#include "game/track/floating_origin.h"
#include "game/track/object_pool.h"
#include "game/track/object_pool_v2.h"
#include "game/track/skybox_rotation.h"
#include "game/track/skybox_rotator.h"
#include "game/track/tile_manager.h"
#include "game/track/world_curver.h"

namespace content {

namespace {

// ---- Everything the track's part of the scene sets ------------------------------------------------

constexpr int kKinds = 7;         // tile kinds per map (totalNumOfTiles)
constexpr int kInstances = 3;     // of each kind, at k, k + 14 and k + 21
constexpr int kLayoutSize = 28;   // entries 7 to 13 stay empty
constexpr int kTilesAhead = 3;    // numberOfTiles
constexpr float kFirstSpawn = 0;  // zSpawn: the runner starts on the first tile
// The world is shifted back once the carrier is 110 out (by about four tiles); the streamer's next
// tile place moves with it, so the tiles join whenever in a frame the shift comes.
constexpr float kShiftThreshold = 120;
// Rows of coins are laid with pooled groups: three or four tiles in use hold about 30 at once.
constexpr int kCoinPoolSize = 40;
// maxInteractionTime: a tile comes into use 50 units ahead of the runner, so a group on its far
// end is reached 80 units (5.7 s) later and passed a second after.
constexpr float kCoinPoolLifetime = 8;
constexpr int kEffectPoolSize = 15;
constexpr float kSkyTurnRoad = 1;   // SkyboxRotation.rotationSpeed
constexpr float kSkyTurnTrain = 2;  // SkyboxRotator.RotationPerSecond

}  // namespace

void BuildTrack(RunSceneParts& parts) {
    // The pools come first: the coin spawners of the first tiles take from the coin pool as soon
    // as the streamer places them, and the pool fills before the streamer's start-up runs.
    auto& coinPoolObject = eng::GameObject::Create("Coin pool");
    auto& coinPool = coinPoolObject.AddComponent<game::ObjectPoolV2>();
    coinPool.templateObject = []() -> eng::GameObject& { return BuildCoinGroup(); };
    coinPool.poolSize = kCoinPoolSize;
    coinPool.maxInteractionTime = kCoinPoolLifetime;
    auto& effectPoolObject = eng::GameObject::Create("Effect pool");
    auto& effectPool = effectPoolObject.AddComponent<game::ObjectPool>();
    effectPool.objectToPool = []() -> eng::GameObject& { return BuildPickupEffect(); };
    effectPool.amountToPool = kEffectPoolSize;

    std::vector<eng::GameObject*> tiles(kLayoutSize, nullptr);
    const int offsets[kInstances] = {0, game::TileManager::kSecondInstance,
                                     game::TileManager::kThirdInstance};
    for (int kind = 0; kind < kKinds; ++kind)
        for (int i = 0; i < kInstances; ++i) tiles[kind + offsets[i]] = &BuildTile(parts.map, kind, i);

    BuildLeadIn(parts.map);

    auto& streamerObject = eng::GameObject::Create("TileManager");
    auto& streamer = streamerObject.AddComponent<game::TileManager>();
    streamer.tilePrefabs = tiles;
    streamer.tileLength = kTileLength;
    streamer.numberOfTiles = kTilesAhead;
    streamer.totalNumOfTiles = kKinds;
    streamer.zSpawn = kFirstSpawn;

    // The floating origin rides on an anchor that follows the runner's depth but never its lane:
    // a shift then moves the world straight back along the track and never sideways, so the
    // lanes of the tiles already placed stay where the runner's lane positions are.
    auto& anchor = eng::GameObject::Create("World origin");
    anchor.layer = kWorldLayer;
    if (parts.player) anchor.transform().SetLocalPosition({0, 0, parts.player->transform().position().z});
    anchor.AddComponent<game::CameraController>();
    anchor.AddComponent<game::FloatingOrigin>().threshold = kShiftThreshold;

    auto& scenery = eng::GameObject::Create("Scenery");
    scenery.AddComponent<game::WorldCurver>();
    if (parts.map == MapKind::Road)
        scenery.AddComponent<game::SkyboxRotation>().rotationSpeed = kSkyTurnRoad;
    else
        scenery.AddComponent<game::SkyboxRotator>().RotationPerSecond = kSkyTurnTrain;
}

}  // namespace content
