/*
 * Pins down the fixed numbers behind the stored preferences: upgrade durations, mission targets
 * and rewards, and the set of key names. The functions under test turn a stored number into the
 * value the game uses, with a fallback when nothing usable is stored. No engine or store is
 * needed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/schema/pref_keys.h"

namespace keys = game::keys;

TEST(PrefKeys, UpgradeLevelsMapToDurationsAndAnythingElseReadsAsLevelZero) {
    // Levels 0 to 6 have their own durations. 7, -1 and 1000 fall outside and give the 5 s of
    // level 0.
    const std::pair<int, float> table[] = {{0, 5},  {1, 8},  {2, 11}, {3, 14}, {4, 17},
                                           {5, 21}, {6, 25}, {7, 5},  {-1, 5}, {1000, 5}};
    for (auto [level, seconds] : table) EXPECT_FLOAT_EQ(keys::UpgradeDuration(level), seconds) << level;
}

TEST(PrefKeys, MissionTargetsStartAtTheirFirstValuesAndStepBySize) {
    struct Case {
        const char* key;
        int stored, target, step;
    };
    // A stored 0 or negative value gives the first target, which in these rows equals the step. A
    // positive one is used as it is: 30 stays 30.
    const Case cases[] = {
        {keys::MagnetSliderMaxValue, 0, 10, 10},        {keys::MagnetSliderMaxValue, -3, 10, 10},
        {keys::MagnetSliderMaxValue, 30, 30, 10},       {keys::GemSliderMaxValue, 0, 10000, 10000},
        {keys::GemSliderMaxValue, 20000, 20000, 10000}, {keys::CostumeSliderMaxValue, 0, 2, 2},
        {keys::CostumeSliderMaxValue, 4, 4, 2},         {keys::ScoreBoosterSliderMaxValue, 0, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        EXPECT_EQ(keys::MissionTarget(c.key, c.stored), c.target);
        EXPECT_EQ(keys::MissionTargetStep(c.key), c.step);
    }
}

TEST(PrefKeys, MissionRewardStartsAtFiveHundred) {
    EXPECT_EQ(keys::MissionReward(0), 500);
    EXPECT_EQ(keys::MissionReward(700), 700);
    EXPECT_EQ(keys::MissionRewardStep, 200);
}

TEST(PrefKeys, ThirtyFourDistinctCaseSensitiveKeys) {
    // The set drops duplicates, so two constants with the same text would bring the size below 34.
    std::set<std::string> all(std::begin(keys::AllFixedKeys), std::end(keys::AllFixedKeys));
    EXPECT_EQ(all.size(), 34u);
    EXPECT_TRUE(all.count("music"));
    EXPECT_TRUE(all.count("SFX"));
    EXPECT_FALSE(all.count("Music"));
}
