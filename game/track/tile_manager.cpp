/*
 * Streams scene tiles under the runner: Update draws a kind unlike the last, FreeInstance picks
 * one of its three list entries, and SpawnTile puts it at zSpawn before the oldest tile is
 * switched off. zSpawn is shared with FloatingOrigin, which moves it together with the world, so
 * it must be read afresh for each placement.
 */
#include "game/track/tile_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"

namespace game {

void TileManager::Start() {
    activeTiles.clear();
    for (int i = 0; i < numberOfTiles; ++i) SpawnTile(i == 0 ? 0 : eng::Random::Range(0, totalNumOfTiles));
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player"))
        playerTransform = &player->transform();
}

void TileManager::Update() {
    if (!playerTransform) return;
    float z = playerTransform->position().z;
    // With the defaults, zSpawn is 90 after Start, so the first exchange comes at z 40 and the
    // next at 70.
    if (z - kExchangeMargin >= zSpawn - numberOfTiles * tileLength) {
        SpawnTile(DrawNextKind());
        DeleteTile();
    }
}

int TileManager::DrawNextKind() const {
    int k = eng::Random::Range(0, totalNumOfTiles);
    // With a single kind the draw could never differ; take the repeat rather than hang.
    if (totalNumOfTiles < 2) return k;
    while (k == previousIndex) k = eng::Random::Range(0, totalNumOfTiles);
    return k;
}

// Kind 3 is looked up at entries 3, 17 and 24, and a null entry ends the search. The third is
// returned without an activity test: with three tiles in play and at least two kinds, Update does
// not repeat the last kind, so at most two placed tiles can share the new one's kind.
eng::GameObject* TileManager::FreeInstance(int index) const {
    auto at = [this](int i) -> eng::GameObject* {
        return i >= 0 && i < static_cast<int>(tilePrefabs.size()) ? tilePrefabs[i] : nullptr;
    };
    eng::GameObject* tile = at(index);
    if (tile && tile->activeInHierarchy()) tile = at(index + kSecondInstance);
    if (tile && tile->activeInHierarchy()) tile = at(index + kThirdInstance);
    return tile;
}

void TileManager::SpawnTile(int index) {
    eng::GameObject* tile = FreeInstance(index);
    if (!tile) {
        // A failed placement leaves zSpawn unchanged, so Update tries again next frame; the flag
        // keeps the message from repeating.
        if (!reportedShortList_)
            eng::Debug::LogError("TileManager: tilePrefabs has no instance for tile kind " +
                                 std::to_string(index) + " (" + std::to_string(tilePrefabs.size()) +
                                 " entries)");
        reportedShortList_ = true;
        return;
    }
    // The tile is placed before it is activated because code that reads its position in OnEnable,
    // as CoinSpawner does, needs the final place.
    tile->transform().SetPosition({0, 0, zSpawn});
    tile->transform().SetRotation(eng::Quaternion::identity());
    tile->SetActive(true);
    activeTiles.push_back(tile);
    previousIndex = index;
    zSpawn += tileLength;
}

void TileManager::DeleteTile() {
    if (activeTiles.empty()) return;
    activeTiles.front()->SetActive(false);
    activeTiles.erase(activeTiles.begin());
}

void TileManager::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(playerTransform, "TileManager.playerTransform");
}

}  // namespace game
