/*
 * Start lays numberOfTiles copies beginning with kind 0, and Update then trades the oldest copy
 * for a new one at the far end as the runner advances. The copies are placed along this object's
 * forward axis while the runner's progress is read as world z, so the two have to point the same
 * way.
 */
#include "game/track/older/tile_manager_updated.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace game {

void TileManagerUpdated::Start() {
    totalNumOfTiles = static_cast<int>(tilePrefabs.size());
    activeTiles.clear();
    for (int i = 0; i < numberOfTiles; ++i)
        SpawnTile(i == 0 ? 0 : eng::Random::Range(0, static_cast<int>(tilePrefabs.size())));
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player"))
        playerTransform = &player->transform();
}

void TileManagerUpdated::Update() {
    if (!playerTransform) return;
    float z = playerTransform->position().z;
    // With the defaults, zSpawn is 1000 after Start, so the first exchange comes once z passes 145
    // and the next once it passes 345.
    if (z - kExchangeMargin > zSpawn - numberOfTiles * tileLength) {
        // With eight kinds, the second draw brings kind 0 down from about 1 in 8 to 1 in 64.
        int k = eng::Random::Range(0, totalNumOfTiles);
        // One more draw makes the start tile rarer, not impossible.
        if (k == 0) k = eng::Random::Range(0, totalNumOfTiles);
        SpawnTile(k);
        DeleteTile();
    }
}

void TileManagerUpdated::SpawnTile(int tileIndex) {
    if (tileIndex < 0 || tileIndex >= static_cast<int>(tilePrefabs.size()) || !tilePrefabs[tileIndex]) return;
    eng::GameObject& copy =
        eng::Instantiate(tilePrefabs[tileIndex], transform().forward() * zSpawn, transform().rotation());
    activeTiles.push_back(&copy);
    zSpawn += tileLength;
}

void TileManagerUpdated::DeleteTile() {
    if (activeTiles.empty()) return;
    // The front entry is the oldest copy because SpawnTile appends; it is destroyed before its
    // pointer is dropped from the list.
    eng::Destroy(*activeTiles.front());
    activeTiles.erase(activeTiles.begin());
}

}  // namespace game
