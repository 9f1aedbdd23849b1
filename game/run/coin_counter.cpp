/*
 * Holds a run's coin count, zeroed at Start and written to its label each frame; the first
 * instance to wake becomes the shared one.
 */
#include "game/run/coin_counter.h"

#include <string>

#include "engine/ui/widgets.h"

namespace game {

eng::Ref<CoinCounter> CoinCounter::Instance;

void CoinCounter::Awake() {
    if (!Instance) Instance = this;
}

void CoinCounter::Start() {
    coins = 0;
}

void CoinCounter::Update() {
    if (coinText) coinText->text = std::to_string(coins);
}

void CoinCounter::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(coinText, "CoinCounter.coinText");
}

}  // namespace game
