#pragma once
// Shows the coin balance and the play-again coins, read from the store every frame.
#include "engine/core/component.h"

namespace eng {
class Text;
}

namespace game {

class CurrencyUIManager : public eng::Behaviour {
public:
    eng::Text* gemCoinText = nullptr;        // "InGameCurrency"
    eng::Text* playAgainCoinText = nullptr;  // "PlayAgainCoinNum"

    void Update() override;
};

}  // namespace game
