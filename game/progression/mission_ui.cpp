/*
 * Drives nine repeating missions from one table, so each button handler only passes a row index to
 * Claim or Increase. Awake loads the counters and targets, and Update redraws the rows from the
 * store on every frame in which the panel shows. A claim does not pay at once: Claim moves the row
 * to its next target and records one owed reward, which GiveThePlayerMissionReward pays later, and
 * PayOwedRewards pays those still outstanding. The members hold the current targets and a copy of
 * the counters; what must survive is in the store.
 */
#include "game/progression/mission_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/saturate.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/schema/pref_keys.h"

namespace game {

// One row of the panel: the stored counter and target, the info line around the target, and
// the members that show it.
struct MissionUI::Mission {
    // Both keys name stored integers. The target key also picks the row's first target and its
    // step, through keys::MissionTarget and keys::MissionTargetStep.
    const char* counterKey;
    const char* targetKey;
    const char* infoBefore;
    const char* infoAfter;
    // Pointers to members, not to widgets, so one static table serves any instance. The expression
    // this->*m.slider gives the widget of the instance at hand, which is null if the scene did not
    // set it, so each use tests it.
    eng::Slider* MissionUI::*slider;
    eng::Button* MissionUI::*claimButton;
    eng::Text* MissionUI::*infoText;
    eng::Text* MissionUI::*counterText;
    int MissionUI::*target;
    int MissionUI::*counter;
};

// In the order the panel updates them.
const MissionUI::Mission MissionUI::kMissions[kMissionCount] = {
    {keys::ScoreMultiplierTakenNum, keys::ScoreMultiplierSliderMaxValue, "Use ", " Score multiplier",
     &MissionUI::scoreMultiplierTakenSlider, &MissionUI::claimButtonForScoreMult,
     &MissionUI::infoTextofScoreMult, &MissionUI::scoreMultTakenNumText,
     &MissionUI::currentMaxOfScoreMultSlider, &MissionUI::scoreMultiplierTakenNum},
    {keys::MagnetTakeNum, keys::MagnetSliderMaxValue, "Use ", " magnets", &MissionUI::magnetTakenSlider,
     &MissionUI::claimButtonForMagnet, &MissionUI::infoTextofMagnet, &MissionUI::magnetTakenNumText,
     &MissionUI::currentMaxOfMagnetSlider, &MissionUI::magnetTakeNum},
    {keys::GliderTakeNum, keys::GliderSliderMaxValue, "Pick up ", " gliders", &MissionUI::gliderTakenSlider,
     &MissionUI::claimButtonForGlider, &MissionUI::infoTextofGlider, &MissionUI::gliderTakeNumText,
     &MissionUI::currentMaxOfGliderSlider, &MissionUI::gliderTakeNum},
    {keys::LootBoxOpenNum, keys::LootBoxSliderMaxValue, "Open ", " loot boxes", &MissionUI::lootBoxSlider,
     &MissionUI::claimButtonForLootBox, &MissionUI::infoTextOfLootBox, &MissionUI::lootBoxTakeNumText,
     &MissionUI::currentMaxOflootBoxSlider, &MissionUI::lootBoxOpenNum},
    {keys::GemTakeNum, keys::GemSliderMaxValue, "Collect ", " gems", &MissionUI::gemSlider,
     &MissionUI::claimButtonForGems, &MissionUI::infoTextOfGems, &MissionUI::gemTakeNumText,
     &MissionUI::currentMaxofGemSlider, &MissionUI::gemTakeNum},
    {keys::PlayAgainTakeNum, keys::PlayAgainSliderMaxValue, "Collect ", " Playagain coins",
     &MissionUI::playAgainSlider, &MissionUI::claimButtonForPlayAgain, &MissionUI::infoTextOfPlayAgain,
     &MissionUI::playAgainCoinTakeNumText, &MissionUI::currentMaxOfPlayAgainSlider,
     &MissionUI::playAgainTakeNum},
    {keys::CostumeTakeNum, keys::CostumeSliderMaxValue, "Buy ", " costumes", &MissionUI::costumeSlider,
     &MissionUI::claimButtonForCostume, &MissionUI::infoTextOfCostume, &MissionUI::costumeNumText,
     &MissionUI::currentMaxOfCostumeSlider, &MissionUI::costumeTakeNum},
    {keys::HeadStartTakeNum, keys::HeadStartSliderMaxValue, "Use ", " Headstarts",
     &MissionUI::headStartSlider, &MissionUI::claimButtonForHeadStart, &MissionUI::infoTextOfHeadStart,
     &MissionUI::headStartNumText, &MissionUI::currentMaxOfHeadStartSlider, &MissionUI::headStartTakeNum},
    {keys::ScoreBoosterTakeNum, keys::ScoreBoosterSliderMaxValue, "Use ", " Score Boosters",
     &MissionUI::scoreBoosterSlider, &MissionUI::claimButtonForScoreBooster,
     &MissionUI::infoTextOfScoreBooster, &MissionUI::scoreBoosterNumText,
     &MissionUI::currentMaxOfScoreBoosterSlider, &MissionUI::scoreBoosterTakeNum},
};

namespace {
int Stored(const char* key) {
    return eng::PlayerPrefs::GetInt(key, keys::IntDefault);
}
}  // namespace

// Gives the same line as WriteInfo, but for any target and without an instance: mission 1 with
// target 5 reads "Use 5 magnets". The index is not checked and must be 0 to 8.
std::string MissionUI::InfoText(int mission, int target) {
    const Mission& m = kMissions[mission];
    return m.infoBefore + std::to_string(target) + m.infoAfter;
}

// Reads the target member, so it has to run after that member is set; Awake and Claim both keep
// this order.
void MissionUI::WriteInfo(const Mission& m) {
    if (eng::Text* info = this->*m.infoText)
        info->text = m.infoBefore + std::to_string(this->*m.target) + m.infoAfter;
}

void MissionUI::Awake() {
    rewardForMission = keys::MissionReward(Stored(keys::MissionRewardAmount));
    // Copies every stored counter into its member, which Increase later builds on.
    for (const Mission& m : kMissions) this->*m.counter = Stored(m.counterKey);
    // An unset target stands for the first one; nothing is written until a claim.
    for (const Mission& m : kMissions)
        this->*m.target = keys::MissionTarget(m.targetKey, Stored(m.targetKey));
    if (gemSlider) gemSlider->SetValue(static_cast<float>(Stored(keys::GemTakeNum)));
    for (const Mission& m : kMissions) WriteInfo(m);
}

// The number owed is read once, and the loop counts down its own copy while each payment lowers
// the stored one. Every payment also raises the reward, so with three owed and an amount R the
// player gets R, then R plus one step, then R plus two steps. A count of zero or less pays
// nothing.
void MissionUI::PayOwedRewards() {
    rewardForMission = keys::MissionReward(Stored(keys::MissionRewardAmount));
    for (int owed = Stored(keys::MissionRewardsOwed); owed > 0; --owed) GiveThePlayerMissionReward();
}

void MissionUI::Update() {
    // A panel that was never set counts as hidden, so nothing is drawn.
    if (!missionUIPanel || !missionUIPanel->activeInHierarchy()) return;
    // The texts come from the store and not from the members, so a counter raised elsewhere shows
    // on the next frame. They have a loop of their own because a row without a slider is skipped
    // in the loop below.
    for (const Mission& m : kMissions)
        if (eng::Text* t = this->*m.counterText) t->text = std::to_string(Stored(m.counterKey));
    for (const Mission& m : kMissions) {
        eng::Slider* slider = this->*m.slider;
        if (!slider) continue;
        // The maximum goes first because the value is held within it. With an old maximum of 5, a
        // new one of 10 and a counter of 8, setting the value first would cut it to 5.
        slider->SetMaxValue(static_cast<float>(this->*m.target));
        // The slider holds its value within its range: a counter past the target shows a full bar.
        slider->SetValue(static_cast<float>(Stored(m.counterKey)));
        if (eng::Button* claim = this->*m.claimButton)
            claim->interactable = slider->value() >= slider->maxValue();
    }
}

// Starts the mission's next round and books the reward without paying it. With a target of 5 and a
// counter of 7, the counter becomes 2 and the new target is 5 plus the mission's step.
void MissionUI::Claim(int mission) {
    const Mission& m = kMissions[mission];
    eng::Slider* slider = this->*m.slider;
    // The slider's maximum is the target the player saw reached; a row without a slider uses the
    // target member.
    const int reached = slider ? static_cast<int>(slider->maxValue()) : this->*m.target;
    // Read afresh from the store, as the member may be older than what the game has counted since
    // Awake.
    int counter = Stored(m.counterKey);
    // The button is interactable only once the counter reached the target; the excess carries over.
    if (counter >= reached) counter -= reached;
    this->*m.counter = counter;
    this->*m.target = eng::SaturatingAdd(reached, keys::MissionTargetStep(m.targetKey));
    {
        // The three writes belong together: a lowered counter without the owed reward would cost
        // the player the payment, and an owed reward without the new target would let the same
        // round be claimed again.
        eng::PlayerPrefs::Transaction claim;
        eng::PlayerPrefs::SetInt(m.counterKey, counter);
        eng::PlayerPrefs::SetInt(m.targetKey, this->*m.target);
        eng::PlayerPrefs::AddInt(keys::MissionRewardsOwed, 1);
    }
    // The target has changed, and Update does not rewrite the info line.
    WriteInfo(m);
    // Shows the amount still to be paid; it rises only when GiveThePlayerMissionReward runs.
    if (rewardAmountText) rewardAmountText->text = std::to_string(rewardForMission);
    if (missionRewardPanel) missionRewardPanel->SetActive(true);
}

// Pays the amount held in rewardForMission, so Awake or PayOwedRewards must have loaded it first;
// it starts at 0.
void MissionUI::GiveThePlayerMissionReward() {
    eng::PlayerPrefs::Transaction reward;
    const int balance = eng::PlayerPrefs::AddInt(keys::InGameCurrency, rewardForMission);
    eng::PlayerPrefs::SetInt(keys::GemTakeNum, balance);
    // Raised after the balance was credited, so this payment uses the old amount and the next one
    // the new.
    rewardForMission = eng::SaturatingAdd(rewardForMission, keys::MissionRewardStep);
    eng::PlayerPrefs::SetInt(keys::MissionRewardAmount, rewardForMission);
    // The test keeps the count from going below zero when a reward is paid while none is recorded
    // as owed.
    if (Stored(keys::MissionRewardsOwed) > 0) eng::PlayerPrefs::AddInt(keys::MissionRewardsOwed, -1);
}

// Stores the raised counter and leaves the widgets alone, since Update reads the store on its next
// visible frame.
void MissionUI::Increase(int mission, int amount) {
    const Mission& m = kMissions[mission];
    this->*m.counter = eng::SaturatingAdd(this->*m.counter, amount);
    eng::PlayerPrefs::SetInt(m.counterKey, this->*m.counter);
}

// The numbers passed by these handlers are positions in kMissions. Reordering that table without
// changing them would make a button claim another mission.
void MissionUI::ClaimButtonForScoreMult() {
    Claim(0);
}
void MissionUI::ClaimButtonForMagnet() {
    Claim(1);
}
void MissionUI::ClaimButtonForGlider() {
    Claim(2);
}
void MissionUI::ClaimButtonForLootBox() {
    Claim(3);
}
void MissionUI::ClaimButtonForGems() {
    Claim(4);
}
void MissionUI::ClaimButtonForPlayAgain() {
    Claim(5);
}
void MissionUI::ClaimButtonForCostume() {
    Claim(6);
}
void MissionUI::ClaimButtonForHeadStart() {
    Claim(7);
}
void MissionUI::ClaimButtonForScoreBooster() {
    Claim(8);
}

// These use the same positions in kMissions as the claim handlers.
void MissionUI::IncreasingScoreMultTakenNUm() {
    Increase(0, 1);
}
void MissionUI::IncreasingMagnetTakeNum() {
    Increase(1, 1);
}
void MissionUI::IncreasingGliderTakeNum() {
    Increase(2, 1);
}
void MissionUI::IncreasingLootBoxOpenNum() {
    Increase(3, 1);
}
void MissionUI::IncreasingGemNumber() {
    Increase(4, 1000);
}
void MissionUI::IncreasingPLayAgainCoinNum() {
    Increase(5, 1);
}
void MissionUI::IncreasingCostumeNum() {
    Increase(6, 1);
}
void MissionUI::IncreasingHeadStartNum() {
    Increase(7, 1);
}
void MissionUI::IncreasingScoreBoosterNum() {
    Increase(8, 1);
}

// Asks only for the gem slider and the two reward widgets; the other widgets are tested for null
// where they are used.
void MissionUI::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(gemSlider, "MissionUI.gemSlider")
        .Require(missionRewardPanel, "MissionUI.missionRewardPanel")
        .Require(rewardAmountText, "MissionUI.rewardAmountText");
}

}  // namespace game
