// Power-ups and boosters through `trilane --headless`: durations set by the stored upgrade levels,
// and a head start taken by a script's click, as a bug report would replay them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace content {
namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;

// A press and its release on separate frames, at the screen's centre: the start control.
const std::string kStart = "10 mouse down 540 960\n12 mouse up 540 960\n";

double SliderMax(const RunResult& run, const std::string& path) {
    const Json* o = run.Object(path);
    return o ? (*o)["slider"]["max"].AsNumber() : -1;
}

TEST(HeadlessPowerUpsTest, EachPowerUpLastsAsLongAsItsUpgradeLevelSays) {
    struct Case {
        int level;
        double seconds;
    };
    for (Case c : {Case{0, 5}, Case{3, 14}, Case{6, 25}, Case{7, 5}, Case{-1, 5}}) {
        SCOPED_TRACE(c.level);
        const std::string level = "=int:" + std::to_string(c.level);
        RunResult run = RunTrilane({"--scene", "SceneTrain", "--frames", "2", "--pref",
                                    "MagnetUpgradeValue" + level, "--pref", "GliderUpgradeValue" + level,
                                    "--pref", "ScoreMultiplierUpgradeValue" + level});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(run.dump) << run.dumpError;
        EXPECT_EQ(SliderMax(run, "Canvas/InGameStuff/MagnetSlider"), c.seconds);
        EXPECT_EQ(SliderMax(run, "Canvas/InGameStuff/GliderSlider"), c.seconds);
        EXPECT_EQ(SliderMax(run, "Canvas/InGameStuff/MultiplierSlider"), c.seconds);
        // Levels 1 to 6 are written to the log, once per power-up (a "0" is the character's index).
        int logged = 0;
        for (const std::string& line : run.LogTexts()) logged += line == std::to_string(c.level) ? 1 : 0;
        if (c.level != 0) {
            EXPECT_EQ(logged, c.level <= 6 && c.level >= 1 ? 3 : 0);
        }
    }
}

TEST(HeadlessPowerUpsTest, AScriptClickTakesAHeadStartFromStock) {
    RunResult run = RunTrilane({"--scene", "SceneRoad", "--frames", "340", "--pref", "HeadStartNum=int:3"},
                               kStart + "40 click @HeadStart.HeadStartGo\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    const Json& ints = (*run.dump)["prefs"]["ints"];
    EXPECT_EQ(ints["HeadStartNum"].AsInt(), 2);
    EXPECT_EQ(ints["HeadStartTakeNum"].AsInt(), 1);
    EXPECT_EQ((*run.dump)["gameState"].AsString(), "Gameplay");
    EXPECT_GT((*run.dump)["run"]["player"][1].AsNumber(), 6) << "five seconds into the flight";
    for (const Json& line : (*run.dump)["log"].items())
        EXPECT_NE(line["level"].AsString(), "error") << line["text"].AsString();
}

}  // namespace
}  // namespace content
