/*
 * Start finds the runner but places no tiles; Update builds the track by placing at most one tile
 * per frame while the runner is too close to its end. A newly activated tile goes to world depth
 * zSpawn, which then advances by tileLength.
 */
#include "game/track/older/tile_manager_new.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"

namespace game {

void TileManagerNew::Start() {
    activeTiles.clear();
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player"))
        playerTransform = &player->transform();
}

void TileManagerNew::Update() {
    if (!playerTransform) return;
    float z = playerTransform->position().z;
    // With the defaults and the runner at z 0, this holds while zSpawn is below 890, so tiles go
    // to 0, 200, 400, 600 and 800. At zSpawn 1000 it waits until z passes 110.
    if (z - kExchangeMargin > zSpawn - activeNumberOfTiles * tileLength) {
        int k = eng::Random::Range(0, totalNumOfTiles);
        // One redraw makes a repeat rarer but still possible: with eight kinds, about 1 in 64
        // instead of 1 in 8.
        if (k == previousIndex) k = eng::Random::Range(0, totalNumOfTiles);
        SpawnTile(k);
    }
}

void TileManagerNew::SpawnTile(int index) {
    eng::Debug::Log("Spawn tile");
    if (index < 0 || index >= static_cast<int>(tilePrefabs.size()) || !tilePrefabs[index]) return;
    eng::GameObject* tile = tilePrefabs[index];
    if (tile->activeInHierarchy()) {
        eng::Debug::Log("Tile is active: " + std::to_string(index));
        tile->transform().SetPosition({0, 0, zSpawn});
        return;
    }
    tile->transform().SetPosition({0, 0, zSpawn});
    tile->transform().SetRotation(eng::Quaternion::identity());
    tile->SetActive(true);
    activeTiles.push_back(tile);
    previousIndex = index;
    zSpawn += tileLength;
}

}  // namespace game
