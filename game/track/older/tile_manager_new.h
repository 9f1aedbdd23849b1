#pragma once
// Private to game/.
// A streamer that only ever places scene tiles; an already active one is moved to the far end instead.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class TileManagerNew : public eng::Behaviour {
public:
    static constexpr float kExchangeMargin = 110;

    std::vector<eng::GameObject*> tilePrefabs;
    std::vector<eng::GameObject*> activeTiles;
    float tileLength = 200;
    int activeNumberOfTiles = 5;
    int totalNumOfTiles = 8;
    float zSpawn = 0;
    eng::Transform* playerTransform = nullptr;
    int previousIndex = 0;

    void Start() override;
    void Update() override;

    void SpawnTile(int index);
};

}  // namespace game
