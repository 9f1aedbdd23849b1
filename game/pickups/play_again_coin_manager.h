#pragma once
// Adds the play-again coins picked up in a run to the stock, read afresh at each pickup.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayAgainCoinManager : public eng::Behaviour {
public:
    // The first manager keeps the slot.
    static eng::Ref<PlayAgainCoinManager> Instance;

    int playAgainCoinNum = 0;

    void Awake() override;
    void Start() override;
    // The mission counter takes the new stock itself, not its own old value plus one.
    void IncresePlayAgainCoin();
};

}  // namespace game
