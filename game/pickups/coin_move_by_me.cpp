/*
 * Calls the coin's own MoveTowardsPlayer every frame, bypassing the coinMove flag that gates
 * CoinByMe::Update.
 */
#include "game/pickups/coin_move_by_me.h"

#include "engine/core/game_object.h"
#include "game/pickups/coin_by_me.h"

namespace game {

void CoinMoveByMe::Start() {
    coinScript = GetComponent<CoinByMe>();
}

void CoinMoveByMe::Update() {
    if (coinScript) coinScript->MoveTowardsPlayer();
}

}  // namespace game
