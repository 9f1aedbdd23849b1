/*
 * Copies onGlider to the model's active state every frame, calling SetActive only when the two
 * differ.
 */
#include "game/pickups/glider_enabler.h"

#include "engine/core/game_object.h"
#include "game/runner/player_controller_v2.h"

namespace game {

void GliderEnabler::Update() {
    if (!playerController || !gliderObj) return;
    if (gliderObj->activeSelf() != playerController->onGlider)
        gliderObj->SetActive(playerController->onGlider);
}

}  // namespace game
