#pragma once
// Private to game/.
// A streamer that walks its scene tiles in list order, freeing the oldest before placing the next.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class TileManagerV2 : public eng::Behaviour {
public:
    static constexpr float kExchangeMargin = 135;

    std::vector<eng::GameObject*> tiles;
    std::vector<eng::GameObject*> activeTiles;  // oldest first
    float tileLength = 200;
    int numberOfTiles = 5;
    int totalNumOfTiles = 0;  // the list's length, taken before the first frame
    int currentTileIndex = 0;
    float zSpawn = 0;
    eng::Transform* playerTransform = nullptr;

    void Start() override;
    void Update() override;

    void SpawnTile(int tileIndex);
    void DeleteTile();
};

}  // namespace game
