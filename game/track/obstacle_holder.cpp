/*
 * Hides all listed alternatives, then shows one picked at random.
 */
#include "game/track/obstacle_holder.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace game {

void ObstacleHolder::Start() {
    for (eng::GameObject* o : obstacles)
        if (o) o->SetActive(false);
    if (obstacles.empty()) return;
    // The upper bound is exclusive: three entries give index 0, 1 or 2.
    if (eng::GameObject* chosen = obstacles[eng::Random::Range(0, static_cast<int>(obstacles.size()))])
        chosen->SetActive(true);
}

}  // namespace game
