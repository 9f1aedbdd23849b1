#pragma once
// The ads of each scene: the main-thread queue, the reward ad managers and their ad buttons'
// manager, the reward panels with their collect controls, and the interstitials.
namespace eng {
class GameObject;
}

namespace content {

// How much each collect control pays for one watched ad.
inline constexpr int kMenuCoinReward = 200;
inline constexpr int kMenuPlayAgainCoinReward = 2;
inline constexpr int kGameOverCoinReward = 100;

// `canvas` is the scene's canvas; the reward panels go on top of what it holds already.
void BuildMenuAds(eng::GameObject& canvas);
void BuildRunAds(eng::GameObject& canvas);
void BuildCharacterMenuAds(eng::GameObject& canvas);

}  // namespace content
