#pragma once
// Private to game/.
// The ad unit identifier of every placement, in one place. The simulated network serves any
// non-empty identifier; the "test" ones stand for the network's public test units.
namespace game {

struct AdUnitIds {
    static constexpr const char* testRewarded = "trilane-test-rewarded";
    static constexpr const char* testInterstitial = "trilane-test-interstitial";

    // Rewarded placements.
    static constexpr const char* menuCoin = "trilane-rewarded-menu-coin";
    static constexpr const char* playAgainCoin = "trilane-rewarded-play-again-coin";
    static constexpr const char* menuHeadStart = "trilane-rewarded-menu-head-start";
    static constexpr const char* menuScoreBooster = "trilane-rewarded-menu-score-booster";
    static constexpr const char* runHeadStart = "trilane-rewarded-run-head-start";
    static constexpr const char* runScoreBooster = "trilane-rewarded-run-score-booster";
    static constexpr const char* runCoin = testRewarded;
    static constexpr const char* runContinue = "trilane-rewarded-run-continue";

    // Interstitial placements.
    static constexpr const char* menuInterstitial = "trilane-interstitial-menu";
    static constexpr const char* characterMenuInterstitial = "trilane-interstitial-character-menu";
    static constexpr const char* runInterstitial = "trilane-interstitial-run";

    // The keyword the older controllers add to their requests.
    static constexpr const char* requestKeyword = "runner-game";
};

}  // namespace game
