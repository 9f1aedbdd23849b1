/*
 * Each switch passes its own panel first and the other two after it to Show(), which does the
 * turning on and off.
 */
#include "game/progression/shop_menu.h"

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"

namespace game {

void ShopMenu::SwitchToUpgradePanel() {
    Show(upgradePanel, storePanel, boostPanel);
}

void ShopMenu::SwitchToStorePanel() {
    Show(storePanel, upgradePanel, boostPanel);
}

void ShopMenu::SwitchToBoostPanel() {
    Show(boostPanel, upgradePanel, storePanel);
}

// Panels that are null are skipped, so one missing tab does not stop the others from switching.
void ShopMenu::Show(eng::GameObject* on, eng::GameObject* off1, eng::GameObject* off2) {
    if (on) on->SetActive(true);
    if (off1) off1->SetActive(false);
    if (off2) off2->SetActive(false);
}

void ShopMenu::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(storePanel, "ShopMenu.storePanel")
        .Require(upgradePanel, "ShopMenu.upgradePanel")
        .Require(boostPanel, "ShopMenu.boostPanel");
}

}  // namespace game
