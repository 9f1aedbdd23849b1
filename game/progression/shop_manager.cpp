/*
 * Runs the shop around one index, the character on show, which picks both a catalogue entry and
 * its preview object. Start() fills the lock states from the store and opens on the selected
 * character; browsing, selecting and buying then act on that index, and UpdateUI() redraws the
 * buttons from it. The in-memory lock flags and the stored ones must change together, because the
 * buttons read the first and the next Start() reads the second. Coins and the selection are read
 * from the store each time they are needed.
 */
#include "game/progression/shop_manager.h"

#include <cstdint>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"
#include "game/schema/pref_keys.h"
#include "game/settings/accessibility.h"

namespace game {

namespace {
int Coins() {
    return eng::PlayerPrefs::GetInt(keys::InGameCurrency, keys::IntDefault);
}
int Selected(const std::vector<ShopElement>& characters) {
    return keys::SelectedCharacterIn(static_cast<int>(characters.size()));
}
}  // namespace

// An index outside the list or an empty slot is ignored, so a catalogue longer than its list of
// previews can still be browsed, with nothing shown for the extra characters.
void ShopManager::Show(int index, bool on) {
    if (index >= 0 && index < static_cast<int>(shopCharacters.size()) && shopCharacters[index])
        shopCharacters[index]->SetActive(on);
}

void ShopManager::Start() {
    if (selectCharacterButton)
        selectedButtonText = selectCharacterButton->gameObject().GetComponentInChildren<eng::Text>(true);
    // Free characters keep the lock state the scene gave them.
    for (ShopElement& c : characters)
        if (c.price != 0) c.isLocked = eng::PlayerPrefs::GetInt(c.name, keys::CharacterLockDefault) == 1;
    characterIndex = Selected(characters);
    // Every preview is hidden first, whatever the scene left active, so that just the selected one
    // is on show afterwards.
    for (eng::GameObject* g : shopCharacters)
        if (g) g->SetActive(false);
    Show(characterIndex, true);
    UpdateUI();
}

void ShopManager::Update() {
    savedCharacterIndex = Selected(characters);
}

void ShopManager::UpdateUI() {
    if (characterIndex < 0 || characterIndex >= static_cast<int>(characters.size())) return;
    const ShopElement& c = characters[static_cast<std::size_t>(characterIndex)];
    // A locked character offers Buy in place of Select, and the early return keeps the code for
    // the select button from running for it.
    if (c.isLocked) {
        if (selectCharacterButton) selectCharacterButton->gameObject().SetActive(false);
        if (buyButton) {
            buyButton->gameObject().SetActive(true);
            if (auto* label = buyButton->gameObject().GetComponentInChildren<eng::Text>(true))
                label->text = std::to_string(c.price);
            // Having exactly the price is enough: at a price of 500, 500 coins enable the button
            // and 499 leave it greyed.
            buyButton->interactable = Coins() >= c.price;
        }
        return;
    }
    if (selectCharacterButton) selectCharacterButton->gameObject().SetActive(true);
    if (buyButton) buyButton->gameObject().SetActive(false);
    const bool selected = Selected(characters) == characterIndex;
    if (selected) eng::Debug::Log("!");
    if (selectedButtonText) selectedButtonText->text = selected ? "Selected" : "Select";
    if (selectCharacterButton) selectCharacterButton->interactable = !selected;
}

void ShopManager::ChangeNextCharacter() {
    if (characters.empty()) return;
    Show(characterIndex, false);
    ++characterIndex;
    // With five characters, index 4 steps to 5 and wraps to 0.
    if (characterIndex >= static_cast<int>(characters.size())) characterIndex = 0;
    Show(characterIndex, true);
    UpdateUI();
}

void ShopManager::ChangePreviousCharacter() {
    if (characters.empty()) return;
    Show(characterIndex, false);
    if (characterIndex == 0)
        characterIndex = static_cast<int>(characters.size()) - 1;
    else
        --characterIndex;
    Show(characterIndex, true);
    UpdateUI();
}

void ShopManager::SelectCharacter() {
    if (characterIndex < 0 || characterIndex >= static_cast<int>(characters.size())) return;
    // A locked character can be on show while browsing, so the lock is checked again before the
    // choice is stored.
    if (characters[static_cast<std::size_t>(characterIndex)].isLocked) return;
    eng::PlayerPrefs::SetInt(keys::SelectedCharacter, characterIndex);
    if (selectedButtonText) selectedButtonText->text = "Selected";
    if (selectCharacterButton) selectCharacterButton->interactable = false;
}

void ShopManager::UnlockWithGems() {
    if (characterIndex < 0 || characterIndex >= static_cast<int>(characters.size())) return;
    ShopElement& c = characters[static_cast<std::size_t>(characterIndex)];
    if (Coins() < c.price) return;
    {
        // The payment, the unlock and the count are written within this object's scope, which ends
        // before the screen is redrawn.
        eng::PlayerPrefs::Transaction purchase;
        // The price is widened before it is negated, so the sign change cannot overflow an int.
        eng::PlayerPrefs::AddInt(keys::InGameCurrency, -static_cast<std::int64_t>(c.price));
        AudioManager::Play("Purchase");
        // 0 means unlocked: Start() takes only a stored 1 as locked.
        eng::PlayerPrefs::SetInt(c.name, 0);
        eng::PlayerPrefs::AddInt(keys::CostumeTakeNum, 1);
    }
    Accessibility::Pulse();
    // UpdateUI() looks at this flag and not at the store, so it has to be cleared before the
    // redraw.
    c.isLocked = false;
    UpdateUI();  // shows Select: unlocking does not select
}

void ShopManager::AddCurrency() {
    eng::PlayerPrefs::AddInt(keys::InGameCurrency, 1000);
}

void ShopManager::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(buyButton, "ShopManager.buyButton")
        .Require(selectCharacterButton, "ShopManager.selectCharacterButton")
        .Require(selectedButtonText, "ShopManager.selectedButtonText");
}

}  // namespace game
