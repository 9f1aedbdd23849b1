/*
 * Adds up frame time from each enable and switches the object off once delay is reached; enabling
 * it again restarts the count.
 */
#include "game/track/disable_after.h"

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"

namespace game {

void DisableAfter::OnEnable() {
    timer = 0;
}

void DisableAfter::Update() {
    timer += eng::Time::deltaTime();
    if (timer >= delay) gameObject().SetActive(false);
}

}  // namespace game
