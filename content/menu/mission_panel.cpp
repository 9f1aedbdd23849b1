// The missions panel: one row per mission (what to do, a progress bar, the count, Claim) and the
// popup that pays the reward.
#include <string>

#include "content/menu/menu_panels.h"
#include "content/menu/menu_theme.h"
#include "engine/core/game_object.h"
#include "game/progression/mission_menu.h"
#include "game/progression/mission_ui.h"

namespace content::menu {

namespace {

// ---- Everything the missions panel sets ----------------------------------------------------------

// Nine rows between the title and Close.
constexpr float kFirstRowY = 630;
constexpr float kRowPitch = 156;
constexpr float kRowWidth = 1040, kRowHeight = 150;
constexpr Place kInfoPlace{-190, 38, 620, 64};
constexpr Place kBarPlace{-240, -34, 520, 40};
constexpr Place kCountPlace{135, -34, 150, 60};
constexpr Place kClaimPlace{370, 0, 300, 140};  // a thumb-sized target
const std::string kClaimLabel = "Claim";
const std::string kTitle = "Missions";
const std::string kRewardTitle = "Mission complete!";

// The row's object name, the claim operation's name and the call, in the panel's order.
struct RowSpec {
    const char* name;
    const char* claimBinding;
    void (game::MissionUI::*claim)();
    eng::Slider* game::MissionUI::*bar;
    eng::Button* game::MissionUI::*claimButton;
    eng::Text* game::MissionUI::*info;
    eng::Text* game::MissionUI::*count;
};

using M = game::MissionUI;
const RowSpec kRows[M::kMissionCount] = {
    {"ScoreMultiplier", "MissionUI.ClaimButtonForScoreMult", &M::ClaimButtonForScoreMult,
     &M::scoreMultiplierTakenSlider, &M::claimButtonForScoreMult, &M::infoTextofScoreMult,
     &M::scoreMultTakenNumText},
    {"Magnet", "MissionUI.ClaimButtonForMagnet", &M::ClaimButtonForMagnet, &M::magnetTakenSlider,
     &M::claimButtonForMagnet, &M::infoTextofMagnet, &M::magnetTakenNumText},
    {"Glider", "MissionUI.ClaimButtonForGlider", &M::ClaimButtonForGlider, &M::gliderTakenSlider,
     &M::claimButtonForGlider, &M::infoTextofGlider, &M::gliderTakeNumText},
    {"LootBox", "MissionUI.ClaimButtonForLootBox", &M::ClaimButtonForLootBox, &M::lootBoxSlider,
     &M::claimButtonForLootBox, &M::infoTextOfLootBox, &M::lootBoxTakeNumText},
    {"Gems", "MissionUI.ClaimButtonForGems", &M::ClaimButtonForGems, &M::gemSlider, &M::claimButtonForGems,
     &M::infoTextOfGems, &M::gemTakeNumText},
    {"PlayAgain", "MissionUI.ClaimButtonForPlayAgain", &M::ClaimButtonForPlayAgain, &M::playAgainSlider,
     &M::claimButtonForPlayAgain, &M::infoTextOfPlayAgain, &M::playAgainCoinTakeNumText},
    {"Costume", "MissionUI.ClaimButtonForCostume", &M::ClaimButtonForCostume, &M::costumeSlider,
     &M::claimButtonForCostume, &M::infoTextOfCostume, &M::costumeNumText},
    {"HeadStart", "MissionUI.ClaimButtonForHeadStart", &M::ClaimButtonForHeadStart, &M::headStartSlider,
     &M::claimButtonForHeadStart, &M::infoTextOfHeadStart, &M::headStartNumText},
    {"ScoreBooster", "MissionUI.ClaimButtonForScoreBooster", &M::ClaimButtonForScoreBooster,
     &M::scoreBoosterSlider, &M::claimButtonForScoreBooster, &M::infoTextOfScoreBooster,
     &M::scoreBoosterNumText},
};

// ------------------------------------------------------------------------------------------------

}  // namespace

eng::GameObject& BuildMissionPanel(eng::GameObject& canvas) {
    eng::GameObject& panel = Panel(canvas, "MissionPanel", kTitle);
    auto& missions = panel.AddComponent<game::MissionUI>();
    panel.AddComponent<game::MissionMenu>();
    missions.missionUIPanel = &panel;

    for (int i = 0; i < M::kMissionCount; ++i) {
        const RowSpec& r = kRows[i];
        eng::GameObject& row =
            MakeImage(panel, r.name, {0, kFirstRowY - kRowPitch * i, kRowWidth, kRowHeight}, kCellColor,
                      kCard)
                .gameObject();
        missions.*r.info =
            &MakeText(row, "Info", kInfoPlace, "", kBodySize, kValueColor, eng::TextAnchor::MiddleLeft);
        auto& bar = MakeRect(row, "Progress", kBarPlace).AddComponent<eng::Slider>();
        bar.interactable = false;  // a progress bar, not a control
        bar.wholeNumbers = true;
        missions.*r.bar = &bar;
        missions.*r.count =
            &MakeText(row, "Count", kCountPlace, "0", kBodySize, kLabelColor, eng::TextAnchor::MiddleLeft);
        eng::Button& claim = SoundingButton(row, "Claim", kClaimPlace, kClaimLabel, kButtonSize, kBuyColor);
        claim.Bind(r.claimBinding, [&missions, op = r.claim] { (missions.*op)(); });
        claim.interactable = false;
        missions.*r.claimButton = &claim;
    }

    // Over the rows, so it takes the presses while it shows.
    missions.missionRewardPanel = &RewardPopup(
        panel, "RewardPanel", kRewardTitle, "MissionUI.GiveThePlayerMissionReward",
        [&missions] { missions.GiveThePlayerMissionReward(); }, &missions.rewardAmountText);
    return panel;
}

}  // namespace content::menu
