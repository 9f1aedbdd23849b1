/*
 * Drives the coin on the same object by calling its MoveTowardsPlayer every frame, leaving speed
 * and target to the coin.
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

void CoinMoveByMe::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(coinScript, "CoinMoveByMe.coinScript");
}

}  // namespace game
