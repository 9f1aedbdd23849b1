#include "game/pickups/play_again_coin_manager.h"

#include "engine/prefs/player_prefs.h"
#include "game/schema/pref_keys.h"

namespace game {

using eng::PlayerPrefs;

eng::Ref<PlayAgainCoinManager> PlayAgainCoinManager::Instance;

void PlayAgainCoinManager::Awake() {
    if (!Instance) Instance = this;
}

void PlayAgainCoinManager::Start() {
    playAgainCoinNum = PlayerPrefs::GetInt(keys::PlayAgainCoinNum, 0);
}

void PlayAgainCoinManager::IncresePlayAgainCoin() {
    // Read afresh: a continue may have spent some since the last pickup.
    PlayerPrefs::Transaction pickup;
    playAgainCoinNum = PlayerPrefs::AddInt(keys::PlayAgainCoinNum, 1);
    PlayerPrefs::SetInt(keys::PlayAgainTakeNum, playAgainCoinNum);
}

}  // namespace game
