#pragma once
// Private to content/.
// The ads of each scene: the main-thread queue, the reward ad managers and their ad buttons'
// manager, the reward panels with their collect controls, and the interstitials.
#include <string>

namespace eng {
class Button;
class GameObject;
}  // namespace eng
namespace game {
class ButtonManager;
class UIManagerOfAdButtons;
}  // namespace game

namespace content {

// How much each collect control pays for one watched ad.
inline constexpr int kMenuCoinReward = 200;
inline constexpr int kMenuPlayAgainCoinReward = 2;
inline constexpr int kGameOverCoinReward = 100;

// `canvas` is the scene's canvas; the reward panels go on top of what it holds already.
void BuildMenuAds(eng::GameObject& canvas);
void BuildRunAds(eng::GameObject& canvas);
// variant: 1 for "Character Selection", 2 for "Character Selection 2".
void BuildCharacterMenuAds(eng::GameObject& canvas, int variant);

// The scene's ad-button object ("AdButtons": ButtonManager and UIManagerOfAdButtons), made on
// first use, so buttons built before the scene's ads bind to the same one.
game::ButtonManager& SceneButtonManager();
game::UIManagerOfAdButtons& SceneAdButtonsUI();

// A watch-an-ad button: the no-internet check, then the show request of one ButtonManager
// operation, named as the scenes bind it ("ShowCoinRewardedAd" binds
// "ButtonManager.ShowCoinRewardedAd"). An operation ButtonManager lacks is a scene error.
void BindWatchAdButton(eng::Button& button, const std::string& operation);
// The no-internet check alone, for a watch-an-ad button whose ad is not a manager's.
void BindNoInternetCheck(eng::Button& button);

}  // namespace content
