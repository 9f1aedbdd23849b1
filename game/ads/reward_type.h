#pragma once
// Private to game/.
// The purpose of a rewarded ad: which manager serves it, which slot shows and what the reward pays.
#include <cstdint>

namespace game {

enum class RewardType : std::int32_t {
    Coin = 0,
    PowerUp = 1,
    headStartReward = 2,
    scoreBoosterReward = 3,
    PlayAgainCoin = 4,
    FreeHeadStart = 5,
    FreeScoreBooster = 6,
    CoinInGame = 7,
};

}  // namespace game
