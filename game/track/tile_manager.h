#pragma once
// The run's tile streamer: keeps numberOfTiles tiles ahead of the runner, recycling the oldest.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class TileManager : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    // Entry k is the first instance of kind k, k + 14 its second and k + 21 its third.
    static constexpr int kSecondInstance = 14;
    static constexpr int kThirdInstance = 21;
    // The runner is this far past the oldest tile's placement when a tile is exchanged.
    static constexpr float kExchangeMargin = 40;

    std::vector<eng::GameObject*> tilePrefabs;
    std::vector<eng::GameObject*> activeTiles;  // oldest first
    float tileLength = 30;
    int numberOfTiles = 3;
    int totalNumOfTiles = 8;
    float zSpawn = 0;  // also written by FloatingOrigin
    eng::Transform* playerTransform = nullptr;
    int previousIndex = 0;

    void Start() override;
    void Update() override;

    void SpawnTile(int index);
    void DeleteTile();

private:
    // The free instance of a kind, or null when the list has none (a scene error).
    eng::GameObject* FreeInstance(int index) const;
    int DrawNextKind() const;
    bool reportedShortList_ = false;
};

}  // namespace game
