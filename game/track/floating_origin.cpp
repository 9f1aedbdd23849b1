#include "game/track/floating_origin.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "game/track/tile_manager.h"

namespace game {

void FloatingOrigin::FixedUpdate() {
    eng::Vector3 p = transform().position();
    if (std::sqrt(p.x * p.x + p.z * p.z) + kShiftBehind < threshold) return;

    eng::Vector3 shift{-p.x, 0, -(p.z + kShiftBehind)};
    // Copy first: nothing here creates objects, but the list is the engine's.
    std::vector<eng::GameObject*>& roots = roots_;
    roots.clear();
    for (eng::GameObject* g : eng::Engine::Current().objects())
        if (g->IsAlive() && !g->destroyPending() && !g->transform().parent() && g->layer == kWorldLayer)
            roots.push_back(g);
    for (eng::GameObject* g : roots) g->transform().SetLocalPosition(g->transform().localPosition() + shift);
    shiftedBack -= shift.z;

    // The next tile's place moves with the world. A fixed depth written here joined the track only
    // when the shift came exactly at the threshold: a shift later in a frame left a gap of that
    // much (about 0.4 units at 60 frames a second), and at a few frames a second the tiles placed
    // since stacked up at that depth and the one under the runner was freed.
    if (TileManager* streamer = eng::FindObjectOfType<TileManager>()) streamer->zSpawn += shift.z;
}

}  // namespace game
