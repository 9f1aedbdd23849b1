/*
 * Shows the high coins while the runner glides within range and hides them when the gliding stops.
 * Leaving the range in mid-flight hides nothing, so coins once shown stay up until onGlider drops.
 */
#include "game/pickups/coin_above.h"

#include "engine/core/game_object.h"
#include "game/runner/player_controller_v2.h"

namespace game {

void CoinAbove::Start() {
    player = eng::GameObject::FindWithTag("Player");
    controller = player ? player->GetComponent<PlayerControllerV2>() : nullptr;
}

void CoinAbove::Update() {
    if (!controller || !player) return;
    if (controller->onGlider) {
        if (eng::Vector3::Distance(transform().position(), player->transform().position()) < range)
            for (auto& coin : coinsAbove)
                if (coin) coin->SetActive(true);
    } else if (coinHolder && coinHolder->activeInHierarchy()) {
        for (auto& coin : coinsAbove)
            if (coin) coin->SetActive(false);
    }
}

}  // namespace game
