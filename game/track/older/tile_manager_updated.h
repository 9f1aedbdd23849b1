#pragma once
// Private to game/.
// A streamer of long template tiles: copies ahead, destroys behind, and avoids kind 0 once running.
#include <vector>

#include "engine/core/component.h"
#include "engine/runtime/engine.h"

namespace game {

class TileManagerUpdated : public eng::Behaviour {
public:
    static constexpr float kExchangeMargin = 145;

    std::vector<eng::Prefab> tilePrefabs;
    std::vector<eng::GameObject*> activeTiles;  // the copies, oldest first
    float tileLength = 200;
    int numberOfTiles = 5;
    int totalNumOfTiles = 0;  // the list's length, taken before the first frame
    float zSpawn = 0;
    eng::Transform* playerTransform = nullptr;

    void Start() override;
    void Update() override;

    void SpawnTile(int tileIndex);
    void DeleteTile();
};

}  // namespace game
