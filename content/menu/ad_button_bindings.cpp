/*
 * Looks up an operation's name in a fixed table and passes the matching ButtonManager method, with
 * its label, to BindWatchAdButton.
 */
#include "content/menu/ad_button_bindings.h"

#include <map>

#include "content/ads/ad_scenes.h"
#include "engine/ui/widgets.h"
#include "game/ads/button_manager.h"

namespace content::menu {

void BindWatchAd(eng::Button& button, const std::string& operation) {
    using Show = void (game::ButtonManager::*)();
    // Built once, on the first call; the keys are case-sensitive.
    static const std::map<std::string, Show> operations{
        {"ShowCoinRewardedAd", &game::ButtonManager::ShowCoinRewardedAd},
        {"ShowPlayAgainCoinRewardedAd", &game::ButtonManager::ShowPlayAgainCoinRewardedAd},
        {"ShowHeadStartRewardedAd", &game::ButtonManager::ShowHeadStartRewardedAd},
        {"ShowScoreBoosterRewardedAd", &game::ButtonManager::ShowScoreBoosterRewardedAd},
    };
    // For a name outside the table, at() throws std::out_of_range before BindWatchAdButton is
    // called.
    BindWatchAdButton(button, operations.at(operation), "ButtonManager." + operation);
}

}  // namespace content::menu
