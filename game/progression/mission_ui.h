#pragma once
// The missions panel: nine repeating missions, each a stored counter against a growing target,
// with a claim button and one shared coin reward that grows with every payment.
#include <string>

#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace eng {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

class MissionUI : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    int rewardForMission = 0;
    eng::GameObject* missionRewardPanel = nullptr;
    eng::Text* rewardAmountText = nullptr;
    eng::GameObject* missionUIPanel = nullptr;  // the per-frame work runs only while it shows

    // Score multiplier
    eng::Slider* scoreMultiplierTakenSlider = nullptr;
    eng::Button* claimButtonForScoreMult = nullptr;
    eng::Text* infoTextofScoreMult = nullptr;
    eng::Text* scoreMultTakenNumText = nullptr;
    int currentMaxOfScoreMultSlider = 0;
    int scoreMultiplierTakenNum = 0;
    // Magnet
    eng::Slider* magnetTakenSlider = nullptr;
    eng::Button* claimButtonForMagnet = nullptr;
    eng::Text* infoTextofMagnet = nullptr;
    eng::Text* magnetTakenNumText = nullptr;
    int currentMaxOfMagnetSlider = 0;
    int magnetTakeNum = 0;
    // Glider
    eng::Slider* gliderTakenSlider = nullptr;
    eng::Button* claimButtonForGlider = nullptr;
    eng::Text* infoTextofGlider = nullptr;
    eng::Text* gliderTakeNumText = nullptr;
    int currentMaxOfGliderSlider = 0;
    int gliderTakeNum = 0;
    // Loot box
    eng::Slider* lootBoxSlider = nullptr;
    eng::Button* claimButtonForLootBox = nullptr;
    eng::Text* infoTextOfLootBox = nullptr;
    eng::Text* lootBoxTakeNumText = nullptr;
    int currentMaxOflootBoxSlider = 0;
    int lootBoxOpenNum = 0;
    // Gems (the coin income counter)
    eng::Slider* gemSlider = nullptr;
    eng::Button* claimButtonForGems = nullptr;
    eng::Text* infoTextOfGems = nullptr;
    eng::Text* gemTakeNumText = nullptr;
    int currentMaxofGemSlider = 0;
    int gemTakeNum = 0;
    // Play-again coins
    eng::Slider* playAgainSlider = nullptr;
    eng::Button* claimButtonForPlayAgain = nullptr;
    eng::Text* infoTextOfPlayAgain = nullptr;
    eng::Text* playAgainCoinTakeNumText = nullptr;
    int currentMaxOfPlayAgainSlider = 0;
    int playAgainTakeNum = 0;
    // Costumes
    eng::Slider* costumeSlider = nullptr;
    eng::Button* claimButtonForCostume = nullptr;
    eng::Text* infoTextOfCostume = nullptr;
    eng::Text* costumeNumText = nullptr;
    int currentMaxOfCostumeSlider = 0;
    int costumeTakeNum = 0;
    // Head starts
    eng::Slider* headStartSlider = nullptr;
    eng::Button* claimButtonForHeadStart = nullptr;
    eng::Text* infoTextOfHeadStart = nullptr;
    eng::Text* headStartNumText = nullptr;
    int currentMaxOfHeadStartSlider = 0;
    int headStartTakeNum = 0;
    // Score boosters
    eng::Slider* scoreBoosterSlider = nullptr;
    eng::Button* claimButtonForScoreBooster = nullptr;
    eng::Text* infoTextOfScoreBooster = nullptr;
    eng::Text* scoreBoosterNumText = nullptr;
    int currentMaxOfScoreBoosterSlider = 0;
    int scoreBoosterTakeNum = 0;

    void Awake() override;
    void Update() override;

    void ClaimButtonForScoreMult();
    void ClaimButtonForMagnet();
    void ClaimButtonForGlider();
    void ClaimButtonForLootBox();
    void ClaimButtonForGems();
    void ClaimButtonForPlayAgain();
    void ClaimButtonForCostume();
    void ClaimButtonForHeadStart();
    void ClaimButtonForScoreBooster();

    void GiveThePlayerMissionReward();
    // Pays, through the Collect, each claim a closed game never collected.
    void PayOwedRewards();

    // Test buttons: each raises one counter by hand (the gems by 1000).
    void IncreasingScoreMultTakenNUm();
    void IncreasingMagnetTakeNum();
    void IncreasingGliderTakeNum();
    void IncreasingLootBoxOpenNum();
    void IncreasingGemNumber();
    void IncreasingPLayAgainCoinNum();
    void IncreasingCostumeNum();
    void IncreasingHeadStartNum();
    void IncreasingScoreBoosterNum();

    // The info line of a mission for a target, as the panel writes it.
    static std::string InfoText(int mission, int target);
    static constexpr int kMissionCount = 9;

private:
    struct Mission;
    static const Mission kMissions[kMissionCount];
    void WriteInfo(const Mission& m);
    void Claim(int mission);
    void Increase(int mission, int amount);
};

}  // namespace game
