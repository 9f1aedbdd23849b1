// The sounds a run makes, as its dump records them: footsteps of the map's ground, a whoosh per
// lane change, a landing per jump, each power-up's own pickup and its last-seconds warning.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::Json;
using testsupport::RunTrilane;

struct Started {
    long long frame;
    std::string name;
};

std::vector<Started> SoundsOf(const testsupport::RunResult& r) {
    std::vector<Started> out;
    for (const Json& s : (*r.dump)["sounds"].items())
        out.push_back({s["frame"].AsInt(), s["name"].AsString()});
    return out;
}

TEST(RunSounds, EveryActionOfTheRunnerIsHeard) {
    struct Case {
        const char* scene;
        const char* step;
        const char* otherStep;
    } cases[] = {{"SceneRoad", "StepRoad", "StepRail"}, {"SceneTrain", "StepRail", "StepRoad"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        auto r = RunTrilane({"--scene", c.scene, "--autopilot", "--frames", "7200", "--seed", "5"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.dump) << r.dumpError;
        std::vector<Started> sounds = SoundsOf(r);
        std::map<std::string, int> count;
        for (const Started& s : sounds) ++count[s.name];
        // Two steps a stride, a few strides a second while it runs, all of one ground.
        EXPECT_GT(count[c.step], 50);
        EXPECT_EQ(count[c.otherStep], 0);
        int laneChanges = 0, jumps = 0;
        std::sscanf(r.err.c_str() + r.err.find("lane changes"), "lane changes %d, jumps %d", &laneChanges,
                    &jumps);
        EXPECT_EQ(count["Whoosh"], laneChanges);
        EXPECT_EQ(count["Jump"], jumps);
        // Every jump comes down (a crash or the glider may take one or two).
        EXPECT_NEAR(count["Land"], jumps, 3 + count["GameOver"] + count["GetGlider"]);
        EXPECT_EQ(count["GetMagnet"] + count["GetGlider"] + count["GetMultiplier"], count["PowerUp"]);
        // A power-up that ran out warned four times in its last two seconds.
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            if (sounds[i].name != "PowerDown") continue;
            int warnings = 0;
            for (std::size_t k = 0; k < i; ++k)
                warnings += sounds[k].name == "PowerWarn" && sounds[i].frame - sounds[k].frame <= 125;
            EXPECT_GE(warnings, 4) << "before the power-down at frame " << sounds[i].frame;
        }
        EXPECT_GT(count["PowerDown"], 0) << "the autopilot takes power-ups";
    }
}

}  // namespace
