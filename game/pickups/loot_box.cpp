/*
 * On contact with the player, reports one box to the loot box manager and destroys itself.
 */
#include "game/pickups/loot_box.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "game/pickups/loot_box_manager.h"

namespace game {

void LootBox::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (gameObject().destroyPending()) return;  // touched twice in one step
    // Without a manager the box is still removed, just not counted.
    if (LootBoxManager::Instance) LootBoxManager::Instance->UpdateLootBoxNumberValue();
    eng::Destroy(gameObject());
}

}  // namespace game
