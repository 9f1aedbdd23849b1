// The missions panel: one row per mission (what to do, a progress bar, the count, Claim) and the
// popup that pays the reward.
#include <string>

#include "content/menu/menu_panels.h"
#include "content/menu/menu_theme.h"
#include "content/menu/mission_target.h"
#include "content/ui/landscape_place.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/mission_menu.h"
#include "game/progression/mission_ui.h"

namespace content::menu {

namespace {

// ---- Everything the missions panel sets ----------------------------------------------------------

// Nine rows between the title and Close, top down, a small gap apart.
constexpr float kFirstRowTop = 705;
constexpr float kRowGap = 6;
constexpr float kRowWidth = 1040, kRowHeight = 150;
// On its side: five rows on the left, four on the right over Close.
constexpr int kMissionsLeftRowsSide = 5;
constexpr float kMissionsFirstRowSideTop = 365, kMissionsRowSideGap = 14;
// A row: the mission's icon; what to do over its bar and "count/target"; Claim with its reward.
constexpr Place kIconPlace{-465, 0, 84, 84};
constexpr Place kInfoPlace{-80, 38, 670, 64};
constexpr Place kBarPlace{-330, -38, 170, 36};
constexpr Place kCountPlace{-110, -38, 250, 60};
constexpr Place kTargetPlace{135, -38, 240, 60};
constexpr int kInfoSize = kBodySize, kCountSize = kBodySize;
constexpr Place kClaimPlace{385, 0, 270, 140};  // a thumb-sized target
constexpr Place kRewardIcon{-60, -32, 48, 48};
constexpr Place kRewardAmount{30, -32, 120, 56};
constexpr int kRewardSize = kBodySize;
// The gems mission counts the coins a player earns, so its row is taller: a line under what to do
// says so with a coin, and the other two lines move apart to make room.
constexpr float kEarnedRowHeight = 200;
constexpr float kEarnedShift = (kEarnedRowHeight - kRowHeight) / 2;
constexpr Place kEarnedIcon{-387, 0, 56, 56};
constexpr Place kEarnedText{-120, 0, 460, 60};
constexpr int kEarnedSize = kBodySize;
const std::string kEarnedLabel = "coins earned";
const std::string kClaimLabel = "Claim";
const std::string kMissionsTitle = "Missions";
const std::string kRewardTitle = "Mission complete!";

// The row's object name, the claim operation's name and the call, in the panel's order.
struct RowSpec {
    const char* name;
    const std::string& icon;
    const char* claimBinding;
    void (game::MissionUI::*claim)();
    eng::Slider* game::MissionUI::*bar;
    eng::Button* game::MissionUI::*claimButton;
    eng::Text* game::MissionUI::*info;
    eng::Text* game::MissionUI::*count;
};

using M = game::MissionUI;
const RowSpec kRows[M::kMissionCount] = {
    {"ScoreMultiplier", kIconMultiplier, "MissionUI.ClaimButtonForScoreMult", &M::ClaimButtonForScoreMult,
     &M::scoreMultiplierTakenSlider, &M::claimButtonForScoreMult, &M::infoTextofScoreMult,
     &M::scoreMultTakenNumText},
    {"Magnet", kIconMagnet, "MissionUI.ClaimButtonForMagnet", &M::ClaimButtonForMagnet, &M::magnetTakenSlider,
     &M::claimButtonForMagnet, &M::infoTextofMagnet, &M::magnetTakenNumText},
    {"Glider", kIconGlider, "MissionUI.ClaimButtonForGlider", &M::ClaimButtonForGlider, &M::gliderTakenSlider,
     &M::claimButtonForGlider, &M::infoTextofGlider, &M::gliderTakeNumText},
    {"LootBox", kIconLootBox, "MissionUI.ClaimButtonForLootBox", &M::ClaimButtonForLootBox, &M::lootBoxSlider,
     &M::claimButtonForLootBox, &M::infoTextOfLootBox, &M::lootBoxTakeNumText},
    {"Gems", kIconGem, "MissionUI.ClaimButtonForGems", &M::ClaimButtonForGems, &M::gemSlider,
     &M::claimButtonForGems, &M::infoTextOfGems, &M::gemTakeNumText},
    {"PlayAgain", kIconPlayAgain, "MissionUI.ClaimButtonForPlayAgain", &M::ClaimButtonForPlayAgain,
     &M::playAgainSlider, &M::claimButtonForPlayAgain, &M::infoTextOfPlayAgain, &M::playAgainCoinTakeNumText},
    {"Costume", kIconCharacters, "MissionUI.ClaimButtonForCostume", &M::ClaimButtonForCostume,
     &M::costumeSlider, &M::claimButtonForCostume, &M::infoTextOfCostume, &M::costumeNumText},
    {"HeadStart", kIconHeadStart, "MissionUI.ClaimButtonForHeadStart", &M::ClaimButtonForHeadStart,
     &M::headStartSlider, &M::claimButtonForHeadStart, &M::infoTextOfHeadStart, &M::headStartNumText},
    {"ScoreBooster", kIconScoreBooster, "MissionUI.ClaimButtonForScoreBooster",
     &M::ClaimButtonForScoreBooster, &M::scoreBoosterSlider, &M::claimButtonForScoreBooster,
     &M::infoTextOfScoreBooster, &M::scoreBoosterNumText},
};

// ------------------------------------------------------------------------------------------------

// A place moved up (or down, for a negative dy) within its row.
Place Shifted(Place p, float dy) {
    p.y += dy;
    return p;
}

}  // namespace

eng::GameObject& BuildMissionPanel(eng::GameObject& canvas) {
    eng::GameObject& panel = Panel(canvas, "MissionPanel", kMissionsTitle);
    auto& missions = panel.AddComponent<game::MissionUI>();
    panel.AddComponent<game::MissionMenu>();
    missions.missionUIPanel = &panel;

    float top = kFirstRowTop, sideTop[2] = {kMissionsFirstRowSideTop, kMissionsFirstRowSideTop};
    for (int i = 0; i < M::kMissionCount; ++i) {
        const RowSpec& r = kRows[i];
        const bool earned = std::string(r.name) == "Gems";
        const float height = earned ? kEarnedRowHeight : kRowHeight;
        const float shift = earned ? kEarnedShift : 0;
        eng::GameObject& row =
            MakeImage(panel, r.name, {0, top - height / 2, kRowWidth, height}, kCellColor, kCard)
                .gameObject();
        top -= height + kRowGap;
        const int column = i < kMissionsLeftRowsSide ? 0 : 1;
        PlaceOnSide(
            row, {column == 0 ? -kSideColumn : kSideColumn, sideTop[column] - height / 2, kRowWidth, height});
        sideTop[column] -= height + kMissionsRowSideGap;
        MakeIcon(row, "Icon", kIconPlace, r.icon);
        missions.*r.info = &MakeText(row, "Info", Shifted(kInfoPlace, shift), "", kInfoSize, kValueColor,
                                     eng::TextAnchor::MiddleLeft);
        if (earned) {
            MakeIcon(row, "EarnedIcon", kEarnedIcon, kIconCoin);
            MakeText(row, "Earned", kEarnedText, kEarnedLabel, kEarnedSize, kLabelColor,
                     eng::TextAnchor::MiddleLeft);
        }
        auto& bar = MakeRect(row, "Progress", Shifted(kBarPlace, -shift)).AddComponent<eng::Slider>();
        bar.interactable = false;  // a progress bar, not a control
        bar.wholeNumbers = true;
        missions.*r.bar = &bar;
        eng::Text& count = MakeText(row, "Count", Shifted(kCountPlace, -shift), "0", kCountSize, kValueColor,
                                    eng::TextAnchor::MiddleRight);
        count.bold = true;
        missions.*r.count = &count;
        auto& extras = row.AddComponent<MissionTarget>();
        extras.bar = &bar;
        extras.missions = &missions;
        extras.target = &MakeText(row, "Target", Shifted(kTargetPlace, -shift), "", kCountSize, kLabelColor,
                                  eng::TextAnchor::MiddleLeft);
        extras.target->bold = true;
        eng::Button& claim = SoundingButton(row, "Claim", kClaimPlace, kClaimLabel, kButtonSize, kBuyColor);
        eng::GameObject& label = claim.gameObject().transform().children().front()->gameObject();
        label.GetComponent<eng::RectTransform>()->Fill();
        label.GetComponent<eng::RectTransform>()->anchorMin.y = 0.45f;
        MakeIcon(claim.gameObject(), "RewardIcon", kRewardIcon, kIconCoin);
        extras.reward = &MakeText(claim.gameObject(), "Reward", kRewardAmount, "", kRewardSize, kTitleColor,
                                  eng::TextAnchor::MiddleLeft);
        extras.reward->bold = true;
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
