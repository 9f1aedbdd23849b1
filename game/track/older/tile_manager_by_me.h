#pragma once
// Private to game/.
// A streamer that copies tile templates ahead of the runner and destroys the copies behind it.
#include <vector>

#include "engine/core/component.h"
#include "engine/runtime/engine.h"

namespace game {

// "TileManagerByMe" is the name the scenes and the dump use: keep it as it is.
class TileManagerByMe : public eng::Behaviour {
public:
    static constexpr float kExchangeMargin = 35;

    std::vector<eng::Prefab> tilePrefabs;
    std::vector<eng::GameObject*> activeTiles;  // the copies, oldest first
    float tileLength = 30;
    int numberOfTiles = 5;
    float zSpawn = 0;
    eng::Transform* playerTransform = nullptr;

    void Start() override;
    void Update() override;

    void SpawnTile(int tileIndex);
    void DeleteTile();
};

}  // namespace game
