/*
 * Switches a list of coins on or off according to the runner's glider flag, which is polled every
 * frame. Distance matters only for showing: coins already on stay on if the runner moves out of
 * range during the flight.
 */
#include "game/pickups/coin_above.h"

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "game/runner/player_controller_v2.h"

namespace game {

void CoinAbove::Start() {
    player = eng::GameObject::FindWithTag("Player");
    controller = player ? player->GetComponent<PlayerControllerV2>() : nullptr;
}

void CoinAbove::Update() {
    if (!controller || !player) return;
    if (controller->onGlider) {
        // The limit itself is excluded: at a range of 50, a distance of 49.9 shows the coins and
        // exactly 50 does not.
        if (eng::Vector3::Distance(transform().position(), player->transform().position()) < range)
            for (auto& coin : coinsAbove)
                if (coin) coin->SetActive(true);
    } else if (coinHolder && coinHolder->activeInHierarchy()) {
        for (auto& coin : coinsAbove)
            if (coin) coin->SetActive(false);
    }
}

// The group that holds the coins: without it they never hide again after a glide.
void CoinAbove::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(coinHolder, "CoinAbove.coinHolder");
}

}  // namespace game
