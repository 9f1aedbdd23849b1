#include "game/track/floating_origin.h"

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/track/tile_manager.h"

namespace game {

void FloatingOrigin::FixedUpdate() {
    eng::Vector3 p = transform().position();
    if (std::sqrt(p.x * p.x + p.z * p.z) + kShiftBehind < threshold) return;

    eng::Vector3 shift{-p.x, 0, -(p.z + kShiftBehind)};
    // Copy first: nothing here creates objects, but the list is the engine's.
    std::vector<eng::GameObject*> roots;
    for (eng::GameObject* g : eng::Engine::Current().objects())
        if (g->IsAlive() && !g->destroyPending() && !g->transform().parent() && g->layer == kWorldLayer)
            roots.push_back(g);
    for (eng::GameObject* g : roots) g->transform().SetLocalPosition(g->transform().localPosition() + shift);

    if (TileManager* streamer = eng::FindObjectOfType<TileManager>()) streamer->zSpawn = kSpawnAfterShift;
}

}  // namespace game
