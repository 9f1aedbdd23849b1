#pragma once
// The preference store's schema: every key the game stores, and the value rules that several
// classes share. A key renamed here is a stored value lost: keep the names as they are.
#include <string_view>

namespace game::keys {

// Balances and stocks.
inline constexpr const char* InGameCurrency = "InGameCurrency";
inline constexpr const char* TotalGems = "TotalGems";
inline constexpr const char* LoveCoin = "LoveCoin";
inline constexpr const char* PlayAgainCoinNum = "PlayAgainCoinNum";
inline constexpr const char* HighScore = "HighScore";
inline constexpr const char* SelectedCharacter = "SelectedCharacter";
inline constexpr const char* MapName = "MapName";
inline constexpr const char* HeadStartNum = "HeadStartNum";
inline constexpr const char* ScoreBoosterNum = "ScoreBoosterNum";
inline constexpr const char* LootBoxNum = "LootBoxNum";

// Volumes (note the lower-case "music" beside "SFX").
inline constexpr const char* Music = "music";
inline constexpr const char* SFX = "SFX";
// The mute switches beside the volume sliders (ints, 1 muted): kept apart from the levels, which
// stay as they were set.
inline constexpr const char* MusicMuted = "musicMuted";
inline constexpr const char* SFXMuted = "SFXMuted";

// Power-up upgrade levels, 0 to 6.
inline constexpr const char* GliderUpgradeValue = "GliderUpgradeValue";
inline constexpr const char* MagnetUpgradeValue = "MagnetUpgradeValue";
inline constexpr const char* ScoreMultiplierUpgradeValue = "ScoreMultiplierUpgradeValue";

// Mission counters.
inline constexpr const char* ScoreMultiplierTakenNum = "ScoreMultiplierTakenNum";
inline constexpr const char* MagnetTakeNum = "MagnetTakeNum";
inline constexpr const char* GliderTakeNum = "GliderTakeNum";
inline constexpr const char* LootBoxOpenNum = "LootBoxOpenNum";
inline constexpr const char* GemTakeNum = "GemTakeNum";
inline constexpr const char* PlayAgainTakeNum = "PlayAgainTakeNum";
inline constexpr const char* CostumeTakeNum = "CostumeTakeNum";
inline constexpr const char* HeadStartTakeNum = "HeadStartTakeNum";
inline constexpr const char* ScoreBoosterTakeNum = "ScoreBoosterTakeNum";

// Mission targets.
inline constexpr const char* ScoreMultiplierSliderMaxValue = "ScoreMultiplierSliderMaxValue";
inline constexpr const char* MagnetSliderMaxValue = "MagnetSliderMaxValue";
inline constexpr const char* GliderSliderMaxValue = "GliderSliderMaxValue";
inline constexpr const char* LootBoxSliderMaxValue = "LootBoxSliderMaxValue";
inline constexpr const char* GemSliderMaxValue = "GemSliderMaxValue";
inline constexpr const char* PlayAgainSliderMaxValue = "PlayAgainSliderMaxValue";
inline constexpr const char* CostumeSliderMaxValue = "CostumeSliderMaxValue";
inline constexpr const char* HeadStartSliderMaxValue = "HeadStartSliderMaxValue";
inline constexpr const char* ScoreBoosterSliderMaxValue = "ScoreBoosterSliderMaxValue";

inline constexpr const char* MissionRewardAmount = "MissionRewardAmount";

// Rewards earned but not yet collected (a box opened, a mission claimed, the game closed before
// Collect): written with what was spent, paid by Collect itself at the next start.
inline constexpr const char* LootBoxRewardsOwed = "LootBoxRewardsOwed";
inline constexpr const char* MissionRewardsOwed = "MissionRewardsOwed";
// Watched rewarded ads whose reward popup was not yet collected: the shop's coin and play-again
// coin ads and the game-over panel's coin ad. Written the moment the ad pays.
inline constexpr const char* CoinAdRewardsOwed = "CoinAdRewardsOwed";
inline constexpr const char* PlayAgainCoinAdRewardsOwed = "PlayAgainCoinAdRewardsOwed";
inline constexpr const char* GameOverCoinAdRewardsOwed = "GameOverCoinAdRewardsOwed";

// Comfort options (game/settings/accessibility.h) and the best made with the assist mode on.
inline constexpr const char* ReducedMotion = "ReducedMotion";
inline constexpr const char* Haptics = "Haptics";
inline constexpr const char* AssistSpeed = "AssistSpeed";
inline constexpr const char* AssistMoreTime = "AssistMoreTime";
inline constexpr const char* TapZones = "TapZones";
inline constexpr const char* AssistHighScore = "AssistHighScore";

// The 34 fixed keys, for tools that list or check the store.
inline constexpr const char* AllFixedKeys[] = {InGameCurrency,
                                               TotalGems,
                                               LoveCoin,
                                               PlayAgainCoinNum,
                                               HighScore,
                                               SelectedCharacter,
                                               MapName,
                                               Music,
                                               SFX,
                                               HeadStartNum,
                                               ScoreBoosterNum,
                                               LootBoxNum,
                                               GliderUpgradeValue,
                                               MagnetUpgradeValue,
                                               ScoreMultiplierUpgradeValue,
                                               ScoreMultiplierTakenNum,
                                               MagnetTakeNum,
                                               GliderTakeNum,
                                               LootBoxOpenNum,
                                               GemTakeNum,
                                               PlayAgainTakeNum,
                                               CostumeTakeNum,
                                               HeadStartTakeNum,
                                               ScoreBoosterTakeNum,
                                               ScoreMultiplierSliderMaxValue,
                                               MagnetSliderMaxValue,
                                               GliderSliderMaxValue,
                                               LootBoxSliderMaxValue,
                                               GemSliderMaxValue,
                                               PlayAgainSliderMaxValue,
                                               CostumeSliderMaxValue,
                                               HeadStartSliderMaxValue,
                                               ScoreBoosterSliderMaxValue,
                                               MissionRewardAmount};

// Reads with these defaults everywhere.
inline constexpr int IntDefault = 0;
inline constexpr int CharacterLockDefault = 1;  // priced characters start locked

// Power-up duration in seconds for a stored upgrade level; unknown levels read as level 0.
float UpgradeDuration(int level);
inline constexpr int TopUpgradeLevel = 6;
// The upgrade level stored under key; a value outside 0 to 6 reads as 0 (the shop and the run
// agree), and the first such read of each key says so in the log.
int StoredUpgradeLevel(const char* key);

// The mission a target key belongs to decides its first target and its step.
int MissionFirstTarget(std::string_view targetKey);
int MissionTargetStep(std::string_view targetKey);
// The target a mission is on, from its stored value (0 or less = the first target).
int MissionTarget(std::string_view targetKey, int stored);

// "MissionRewardAmount": 0 means the first reward; each payment stores paid + 200.
inline constexpr int FirstMissionReward = 500;
inline constexpr int MissionRewardStep = 200;
int MissionReward(int stored);

// The stored character choice as an index into a list of count characters: a choice outside
// it (a damaged or hand-edited store) reads as the first character. The store is left as it is.
int SelectedCharacterIn(int count);

}  // namespace game::keys
