/*
 * Start looks the runner up by tag, and each later RemoveObstacle call measures from wherever that
 * runner then stands.
 */
#include "game/run/obstacle_to_remove.h"

#include "engine/core/game_object.h"

namespace game {

eng::Ref<ObstacleToRemove> ObstacleToRemove::Instance;

void ObstacleToRemove::Awake() {
    Instance = this;
}

void ObstacleToRemove::Start() {
    player = eng::GameObject::FindWithTag("Player");
}

void ObstacleToRemove::RemoveObstacle() {
    // A call made before Start has found the runner does nothing.
    if (!player) return;
    const eng::Vector3 at = player->transform().position();
    // The edge counts as near: at radius 15, an obstacle exactly 15 away goes too.
    for (eng::GameObject* obstacle : eng::GameObject::FindGameObjectsWithTag("Obstacle"))
        if (eng::Vector3::Distance(obstacle->transform().position(), at) <= sphereRadius)
            obstacle->SetActive(false);
}

void ObstacleToRemove::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(player, "ObstacleToRemove.player");
}

}  // namespace game
