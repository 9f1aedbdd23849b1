/*
 * Awake reads the stored count once; each pickup adds one to that copy in memory, stopping at the
 * int maximum, and writes it back over the store.
 */
#include "game/pickups/loot_box_manager.h"

#include "engine/math/saturate.h"
#include "engine/prefs/player_prefs.h"
#include "game/schema/pref_keys.h"

namespace game {

eng::Ref<LootBoxManager> LootBoxManager::Instance;

void LootBoxManager::Awake() {
    if (!Instance) Instance = this;
    lootBoxNumber = eng::PlayerPrefs::GetInt(keys::LootBoxNum, 0);
}

void LootBoxManager::UpdateLootBoxNumberValue() {
    lootBoxNumber = eng::SaturatingAdd(lootBoxNumber, 1);
    eng::PlayerPrefs::SetInt(keys::LootBoxNum, lootBoxNumber);
}

}  // namespace game
