/*
 * Lays a row of tile copies at start, then adds one at the far end and destroys the oldest
 * whenever the runner has moved far enough. zSpawn is the distance at which the next copy goes,
 * and activeTiles keeps the copies in the order they were placed. Without an object tagged Player,
 * the row laid at start stays as it is.
 */
#include "game/track/older/tile_manager_by_me.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace game {

void TileManagerByMe::Start() {
    activeTiles.clear();
    for (int i = 0; i < numberOfTiles; ++i) SpawnTile(i == 0 ? 0 : eng::Random::Range(0, numberOfTiles));
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player"))
        playerTransform = &player->transform();
}

void TileManagerByMe::Update() {
    if (!playerTransform) return;
    float z = playerTransform->position().z;
    // With the defaults, five placed tiles bring zSpawn to 150, so the first exchange comes once z
    // passes 35 and the next once it passes 65.
    if (z - kExchangeMargin > zSpawn - numberOfTiles * tileLength) {
        int count = static_cast<int>(tilePrefabs.size());
        int k = eng::Random::Range(0, count);
        // Kind 0 is the start tile: once running, another kind takes its place.
        if (k == 0) k = 1 + eng::Random::Range(0, count - 2);
        SpawnTile(k);
        DeleteTile();
    }
}

void TileManagerByMe::SpawnTile(int tileIndex) {
    // A rejected index leaves zSpawn alone, so the next copy joins the row without a gap.
    if (tileIndex < 0 || tileIndex >= static_cast<int>(tilePrefabs.size()) || !tilePrefabs[tileIndex]) return;
    eng::GameObject& copy =
        eng::Instantiate(tilePrefabs[tileIndex], transform().forward() * zSpawn, transform().rotation());
    activeTiles.push_back(&copy);
    zSpawn += tileLength;
}

void TileManagerByMe::DeleteTile() {
    if (activeTiles.empty()) return;
    eng::Destroy(*activeTiles.front());
    activeTiles.erase(activeTiles.begin());
}

}  // namespace game
