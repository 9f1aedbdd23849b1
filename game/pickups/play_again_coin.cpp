/*
 * Reacts to a collider tagged Player: the pickup sound plays, the manager adds one coin and the
 * object is destroyed. Sound and coin don't depend on each other, as each manager is tested
 * separately.
 */
#include "game/pickups/play_again_coin.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "game/audio/audio_manager.h"
#include "game/pickups/play_again_coin_manager.h"

namespace game {

void PlayAgainCoin::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (gameObject().destroyPending()) return;  // touched twice in one step
    if (AudioManager::instance) AudioManager::instance->PlaySound("PickPlayAgain");
    if (PlayAgainCoinManager::Instance) PlayAgainCoinManager::Instance->IncresePlayAgainCoin();
    eng::Destroy(gameObject());
}

}  // namespace game
