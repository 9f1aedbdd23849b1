#include "content/ads/ad_scenes.h"

#include <map>
#include <string>

#include "content/ui/landscape_place.h"
#include "content/ui/ui_theme.h"
#include "content/ui/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "game/ads/button_manager.h"
#include "game/ads/interstitial_ad_by_me.h"
#include "game/ads/interstitial_ads.h"
#include "game/ads/interstitial_in_ch_menu.h"
#include "game/ads/main_thread_dispatcher.h"
#include "game/ads/reward_ad_manager.h"
#include "game/ads/reward_ad_manager_in_game.h"
#include "game/ads/reward_manager.h"
#include "game/ads/reward_manager_in_game.h"
#include "game/ads/ui_manager_of_ad_buttons.h"

namespace content {

namespace {

using eng::Color;
using ui::Place;

// ---- Everything the ads' panels set --------------------------------------------------------------
// Canvas units, reference 1080x1920 held upright; positions are offsets from the screen's centre.

constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kBox{0.08f, 0.12f, 0.26f, 0.97f};
constexpr Color kTitleColor{1.0f, 0.80f, 0.15f, 1};
constexpr Color kAmountColor{1, 1, 1, 1};
constexpr Color kCollectColor{0.18f, 0.70f, 0.28f, 1};
constexpr Color kLabel{1, 1, 1, 1};
constexpr Color kNoInternetBox{0.55f, 0.12f, 0.12f, 0.95f};

constexpr Place kRewardBox{0, 0, 820, 640};
constexpr Place kRewardTitle{0, 180, 760, 140};
constexpr Place kRewardAmount{0, 20, 760, 140};
constexpr Place kCollectButton{0, -180, 520, 170};
constexpr int kTitleSize = 80;
constexpr int kAmountSize = 72;
constexpr int kButtonSize = 64;

// A band across the lower screen: it tells, and lets presses through to what lies beneath.
constexpr Place kNoInternetPlace{0, -560, 960, 200};
constexpr Place kNoInternetSide{0, 380, 960, 200};  // a run on its side: high, between the corners
constexpr int kNoInternetSize = 60;

const std::string kRewardTitleText = "Reward!";
const std::string kCollectLabel = "Collect";
const std::string kNoInternetText = "No internet connection";

// The object that holds the scene's ad-button components.
const std::string kAdButtonsObject = "AdButtons";

// -------------------------------------------------------------------------------------------------

// The main-thread queue: the ads network calls back from its own thread, and without a queue in
// the scene its completions would never run.
void Dispatcher() {
    eng::GameObject::Create("MainThreadDispatcher").AddComponent<game::MainThreadDispatcher>();
}

eng::GameObject& AdButtonsObject() {
    if (eng::GameObject* found = eng::Engine::Current().FindByName(kAdButtonsObject)) return *found;
    eng::GameObject& made = eng::GameObject::Create(kAdButtonsObject);
    made.AddComponent<game::ButtonManager>();
    made.AddComponent<game::UIManagerOfAdButtons>();
    return made;
}

// A reward panel: what was earned, and the collect control that pays it and closes the panel
// (it stays open while another watched reward is still owed).
eng::GameObject& RewardPanel(eng::GameObject& canvas, const std::string& name, const std::string& amount) {
    eng::GameObject& panel = ui::MakeFill(canvas, name);
    panel.AddComponent<eng::Image>().color = kDim;
    eng::GameObject& box = ui::MakeImage(panel, "Box", kRewardBox, kBox).gameObject();
    ui::MakeText(box, "Title", kRewardTitle, kRewardTitleText, kTitleSize, kTitleColor).bold = true;
    ui::MakeText(box, "Amount", kRewardAmount, amount, kAmountSize, kAmountColor);
    panel.SetActive(false);
    return panel;
}

eng::Button& CollectButton(eng::GameObject& panel) {
    eng::GameObject& box = panel.transform().Find("Box")->gameObject();
    eng::Button& b =
        ui::MakeButton(box, "Collect", kCollectButton, kCollectLabel, kButtonSize, kCollectColor, kLabel);
    ui::BindTapSound(b);
    return b;
}

void NoInternetPanel(eng::GameObject& canvas) {
    eng::Image& band = ui::MakeImage(canvas, "NoInternetUI", kNoInternetPlace, kNoInternetBox);
    band.raycastTarget = false;
    ui::MakeText(band.gameObject(), "Text", {0, 0, kNoInternetPlace.width, kNoInternetPlace.height},
                 kNoInternetText, kNoInternetSize, kLabel)
        .bold = true;
    band.gameObject().AddComponent<ui::LandscapePlace>().landscape = kNoInternetSide;
    band.gameObject().SetActive(false);
    SceneAdButtonsUI().noInternetUI = &band.gameObject();
}

// Adds a binding to every button of the scene bound to `existing` (shown or not), run before
// its other bindings. The ads ride on buttons the menus build.
void BindBefore(const std::string& existing, const std::string& name, const std::function<void()>& call) {
    for (eng::GameObject* g : eng::Engine::Current().objects())
        if (auto* b = g->GetComponent<eng::Button>(); b && b->IsBoundTo(existing))
            b->onClick.insert(b->onClick.begin(), eng::Binding{name, call});
}

}  // namespace

game::ButtonManager& SceneButtonManager() {
    return *AdButtonsObject().GetComponent<game::ButtonManager>();
}

game::UIManagerOfAdButtons& SceneAdButtonsUI() {
    return *AdButtonsObject().GetComponent<game::UIManagerOfAdButtons>();
}

void BindNoInternetCheck(eng::Button& button) {
    game::UIManagerOfAdButtons& ui = SceneAdButtonsUI();
    button.Bind("UIManagerOfAdButtons.OnWatchAdButtonClicked", [&ui] { ui.OnWatchAdButtonClicked(); });
}

void BindWatchAdButton(eng::Button& button, const std::string& operation) {
    using Show = void (game::ButtonManager::*)();
    static const std::map<std::string, Show> operations{
        {"ShowCoinRewardedAd", &game::ButtonManager::ShowCoinRewardedAd},
        {"ShowPlayAgainCoinRewardedAd", &game::ButtonManager::ShowPlayAgainCoinRewardedAd},
        {"ShowHeadStartRewardedAd", &game::ButtonManager::ShowHeadStartRewardedAd},
        {"ShowScoreBoosterRewardedAd", &game::ButtonManager::ShowScoreBoosterRewardedAd},
        {"ShowFreeHeadStartRewardedAd", &game::ButtonManager::ShowFreeHeadStartRewardedAd},
        {"ShowFreeScoreBoosterRewardedAd", &game::ButtonManager::ShowFreeScoreBoosterRewardedAd},
        {"ShowCoinInGameRewardedAd", &game::ButtonManager::ShowCoinInGameRewardedAd},
    };
    const Show show = operations.at(operation);
    BindNoInternetCheck(button);
    game::ButtonManager& buttons = SceneButtonManager();
    button.Bind("ButtonManager." + operation, [&buttons, show] { (buttons.*show)(); });
}

void BuildMenuAds(eng::GameObject& canvas) {
    Dispatcher();
    eng::GameObject& ads = eng::GameObject::Create("RewardAdManager");
    ads.AddComponent<game::RewardAdManager>();
    auto& rewards = ads.AddComponent<game::RewardManager>();
    AdButtonsObject();

    eng::GameObject& coins =
        RewardPanel(canvas, "RewardPanelOfGems", "+" + std::to_string(kMenuCoinReward) + " coins");
    CollectButton(coins).Bind("RewardManager.AddRewardedCoins", [&rewards, &coins] {
        rewards.AddRewardedCoins(kMenuCoinReward);
        coins.SetActive(rewards.coinRewardsOwed() > 0);
    });
    rewards.rewardPanelOfGems = &coins;

    eng::GameObject& playAgain =
        RewardPanel(canvas, "RewardPanelOfPlayAgainCoins",
                    "+" + std::to_string(kMenuPlayAgainCoinReward) + " play-again coins");
    CollectButton(playAgain).Bind("RewardManager.AddRewardedPlayAgainCoins", [&rewards, &playAgain] {
        rewards.AddRewardedPlayAgainCoins(kMenuPlayAgainCoinReward);
        playAgain.SetActive(rewards.playAgainCoinRewardsOwed() > 0);
    });
    rewards.rewardPanelOfPlayAgainCoins = &playAgain;
    NoInternetPanel(canvas);
    // Ads watched before a close whose Collect was never pressed are paid as the menu opens.
    rewards.PayOwedRewards(kMenuCoinReward, kMenuPlayAgainCoinReward);
    game::RewardManagerInGame::PayOwedRewards(kGameOverCoinReward);

    // Between the menu and the character shop, one time in three.
    auto& interstitial = eng::GameObject::Create("InterstitialAds").AddComponent<game::InterstitialAds>();
    BindBefore("MainMenuUpdated.LoadCharacterSelection", "InterstitialAds.ShowAd",
               [&interstitial] { interstitial.ShowAd(); });
}

void BuildRunAds(eng::GameObject& canvas) {
    eng::GameObject& ads = eng::GameObject::Create("RewardAdManagerInGame");
    ads.AddComponent<game::RewardAdManagerInGame>();
    auto& rewards = ads.AddComponent<game::RewardManagerInGame>();
    AdButtonsObject();

    eng::GameObject& coins = RewardPanel(canvas, "CoinRewardForGameOverPanel",
                                         "+" + std::to_string(kGameOverCoinReward) + " coins");
    CollectButton(coins).Bind("RewardManagerInGame.AddRewardedCoins", [&rewards, &coins] {
        rewards.AddRewardedCoins(kGameOverCoinReward);
        coins.SetActive(rewards.coinRewardsOwed() > 0);
    });
    rewards.coinRewardForGameOverPanel = &coins;
    NoInternetPanel(canvas);
    // A game-over coin ad watched before a close whose Collect was never pressed.
    game::RewardManagerInGame::PayOwedRewards(kGameOverCoinReward);

    // The continue offer's watch-an-ad button is an ad button too.
    game::UIManagerOfAdButtons& ui = SceneAdButtonsUI();
    BindBefore("RewardedAdInMainGame.ShowAd", "UIManagerOfAdButtons.OnWatchAdButtonClicked",
               [&ui] { ui.OnWatchAdButtonClicked(); });
}

void BuildCharacterMenuAds(eng::GameObject& canvas, int variant) {
    Dispatcher();
    // On the way back to the menu. The shop the menu opens ("Character Selection 2") has its own
    // placement, one time in two; the older shop scene keeps the older controller, which shows
    // whenever its ad is ready.
    if (variant == 2) {
        auto& interstitial =
            eng::GameObject::Create("InterstitialInChMenu").AddComponent<game::InterstitialInChMenu>();
        BindBefore("LoadMenu.ToMenu", "InterstitialInChMenu.ShowAd",
                   [&interstitial] { interstitial.ShowAd(); });
    } else {
        auto& interstitial =
            eng::GameObject::Create("InterstitialAdByMe").AddComponent<game::InterstitialAdByMe>();
        BindBefore("LoadMenu.ToMenu", "InterstitialAdByMe.ShowAd",
                   [&interstitial] { interstitial.ShowAd(); });
    }
}

}  // namespace content
