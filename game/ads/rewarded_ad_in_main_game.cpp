/*
 * Connects the rewarded ad to the continue offer: the offer's timer is held from the press, and
 * then either the run gets its second chance or the timer is released.
 */
#include "game/ads/rewarded_ad_in_main_game.h"

#include "game/ads/ad_unit_ids.h"
#include "game/run/game_manager.h"
#include "game/run/timer_of_continue_menu.h"

namespace game {

RewardedAdInMainGame::RewardedAdInMainGame() : SingleRewardAdController(AdUnitIds::runContinue) {}

void RewardedAdInMainGame::Grant() {
    if (GameManager::Instance) GameManager::Instance->SecondChanceReward();
}

void RewardedAdInMainGame::Showing() {
    if (TimerOfContinueMenu::Instance) TimerOfContinueMenu::Instance->Hold();
}

void RewardedAdInMainGame::NotGranted() {
    GameManager* gm = GameManager::Instance.get();
    // A missing GameManager counts as a run not yet over, so the timer is still released.
    if (TimerOfContinueMenu::Instance && !(gm && gm->runOver())) TimerOfContinueMenu::Instance->Release();
}

}  // namespace game
