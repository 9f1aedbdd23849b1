#include "content/menu/ad_button_bindings.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "game/ads/button_manager.h"

namespace content::menu {

void BindWatchAd(eng::Button& button, const std::string& operation) {
    using Show = void (game::ButtonManager::*)();
    static const std::map<std::string, Show> operations{
        {"ShowCoinRewardedAd", &game::ButtonManager::ShowCoinRewardedAd},
        {"ShowPlayAgainCoinRewardedAd", &game::ButtonManager::ShowPlayAgainCoinRewardedAd},
        {"ShowHeadStartRewardedAd", &game::ButtonManager::ShowHeadStartRewardedAd},
        {"ShowScoreBoosterRewardedAd", &game::ButtonManager::ShowScoreBoosterRewardedAd},
    };
    const Show show = operations.at(operation);
    // The scene's ad buttons' manager, found at the press: it lives on the ads object of the scene.
    button.Bind("ButtonManager." + operation, [show] {
        if (auto* manager = eng::FindObjectOfType<game::ButtonManager>()) (manager->*show)();
    });
    // The screen that follows a watch-an-ad press; until it is in the scene a press finds
    // nothing to call.
    button.Bind("UIManagerOfAdButtons.OnWatchAdButtonClicked", [] {});
}

}  // namespace content::menu
