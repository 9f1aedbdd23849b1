/*
 * Opening and paying are separate steps joined by a stored debt. Opening takes one box off the
 * stock and adds one reward owed; collecting pays the coins and takes one off the debt. A box
 * opened but not collected therefore stays on record for PayOwedRewards.
 */
#include "game/progression/loot_box_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"
#include "game/schema/pref_keys.h"

namespace game {

void LootBoxUI::PayOwedRewards() {
    // The debt is read once, and each call lowers the stored number itself: with 2 owed and 500
    // coins per box, two calls pay 1000.
    for (int owed = eng::PlayerPrefs::GetInt(keys::LootBoxRewardsOwed, 0); owed > 0; --owed)
        GivePLayerlootBoxReward();
}

void LootBoxUI::Update() {
    if (!lootBoxPanel || !lootBoxPanel->activeInHierarchy()) return;
    lootBoxNum = eng::PlayerPrefs::GetInt(keys::LootBoxNum, keys::IntDefault);
    if (lootBoxText) lootBoxText->text = std::to_string(lootBoxNum);
    if (lootBoxNum <= 0) {
        // Nothing here turns these back on; a new load of the scene does.
        if (lootBoxInfo) lootBoxInfo->text = "You have no Loot box!";
        if (lootBoxText) lootBoxText->gameObject().SetActive(false);
        if (lootBoxOpenButton) lootBoxOpenButton->interactable = false;
    }
}

void LootBoxUI::OpenLootBoxForReward() {
    // Tests the count Update last read, not the store.
    if (lootBoxNum <= 0) {
        if (lootBoxPanel) lootBoxPanel->SetActive(false);
        return;
    }
    --lootBoxNum;
    AudioManager::Play("LootOpen");
    {
        // The inner block ends the transaction before the reward panel opens.
        eng::PlayerPrefs::Transaction opening;
        eng::PlayerPrefs::AddInt(keys::LootBoxOpenNum, 1);
        eng::PlayerPrefs::SetInt(keys::LootBoxNum, lootBoxNum);
        eng::PlayerPrefs::AddInt(keys::LootBoxRewardsOwed, 1);
    }
    if (lootBoxRewardPanel) lootBoxRewardPanel->SetActive(true);
}

void LootBoxUI::GivePLayerlootBoxReward() {
    eng::PlayerPrefs::Transaction reward;
    const int balance = eng::PlayerPrefs::AddInt(keys::InGameCurrency, rewardNumber);
    // This key takes the whole new balance, not the amount paid: 1200 plus 500 stores 1700.
    eng::PlayerPrefs::SetInt(keys::GemTakeNum, balance);
    // Keeps the debt from going below zero.
    if (eng::PlayerPrefs::GetInt(keys::LootBoxRewardsOwed, 0) > 0)
        eng::PlayerPrefs::AddInt(keys::LootBoxRewardsOwed, -1);
}

void LootBoxUI::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(lootBoxInfo, "LootBoxUI.lootBoxInfo")
        .Require(lootBoxOpenButton, "LootBoxUI.lootBoxOpenButton")
        .Require(lootBoxPanel, "LootBoxUI.lootBoxPanel")
        .Require(lootBoxRewardPanel, "LootBoxUI.lootBoxRewardPanel")
        .Require(lootBoxText, "LootBoxUI.lootBoxText");
}

}  // namespace game
