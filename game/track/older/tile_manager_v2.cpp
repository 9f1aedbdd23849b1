/*
 * Reuses a fixed list of scene tiles in a cycle: the oldest is switched off and the next in list
 * order is placed at zSpawn. currentTileIndex holds the entry to place next and wraps to 0 after
 * the last.
 */
#include "game/track/older/tile_manager_v2.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace game {

void TileManagerV2::Start() {
    totalNumOfTiles = static_cast<int>(tiles.size());
    activeTiles.clear();
    for (int i = 0; i < numberOfTiles; ++i) SpawnTile(i == 0 ? 0 : currentTileIndex);
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player"))
        playerTransform = &player->transform();
}

void TileManagerV2::Update() {
    if (!playerTransform) return;
    float z = playerTransform->position().z;
    if (z - kExchangeMargin > zSpawn - numberOfTiles * tileLength) {
        eng::Debug::Log("TileSpwauned");  // the log line as it has always read: keep its spelling
        // Freeing comes first because the next tile may be the oldest one. With five tiles and
        // five in use, tile 0 is switched off and then placed again at the far end; the other way
        // round it would be moved and then switched off.
        DeleteTile();
        SpawnTile(currentTileIndex);
    }
}

void TileManagerV2::SpawnTile(int tileIndex) {
    // Advancing before the checks lets the cycle move past an empty entry. tileIndex is a copy, so
    // this call still uses the value passed in.
    currentTileIndex = currentTileIndex >= totalNumOfTiles - 1 ? 0 : currentTileIndex + 1;
    if (tileIndex < 0 || tileIndex >= static_cast<int>(tiles.size()) || !tiles[tileIndex]) return;
    eng::GameObject* tile = tiles[tileIndex];
    tile->SetActive(true);
    tile->transform().SetPosition(transform().forward() * zSpawn);
    activeTiles.push_back(tile);
    zSpawn += tileLength;
}

void TileManagerV2::DeleteTile() {
    if (activeTiles.empty()) return;
    activeTiles.front()->SetActive(false);
    activeTiles.erase(activeTiles.begin());
}

}  // namespace game
