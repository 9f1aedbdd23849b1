// Behaviour pinned: each map with a fixed seed, a fixed input script and ten minutes of the
// autopilot gives exactly these figures. A change that is not meant to change how the game plays
// (speed, looks, interface) must leave them as they are; a deliberate change of behaviour updates
// them in a commit of its own that says why. The failure message prints the whole row as it came
// out, ready to paste.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "tests/support/run_support.h"

namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;

// The player's own presses before the autopilot's take over: the tap that starts the run, a
// swipe left, the jump key and a swipe down.
const char* const kScript =
    "10  tap\n"
    "40  swipe left\n"
    "80  key-tap Up\n"
    "120 swipe down\n";

struct Figures {
    std::string scene;
    long long score = 0;
    long long coins = 0;
    std::string distance;  // as the summary prints it, one decimal
    int laneChanges = 0;
    int jumps = 0;
    int rolls = 0;
    int coinPickups = 0;  // "PickUp" sounds
    int powerUps = 0;     // power-ups taken, as the store counts them
    int crashes = 0;      // "GameOver" sounds
    bool operator==(const Figures&) const = default;
};

void PrintTo(const Figures& f, std::ostream* os) {
    *os << "{\"" << f.scene << "\", " << f.score << ", " << f.coins << ", \"" << f.distance << "\", "
        << f.laneChanges << ", " << f.jumps << ", " << f.rolls << ", " << f.coinPickups << ", " << f.powerUps
        << ", " << f.crashes << "}";
}

// What a run came to, from its dump and its summary line.
Figures Measure(const std::string& scene, const RunResult& r) {
    Figures f;
    f.scene = scene;
    const Json& run = (*r.dump)["run"];
    f.score = run["score"].AsInt();
    f.coins = run["coins"].AsInt();
    const std::size_t at = r.err.find("): distance ");
    if (at != std::string::npos) {
        char distance[32] = {};
        std::sscanf(r.err.c_str() + at, "): distance %31[0-9.], lane changes %d, jumps %d, rolls %d",
                    distance, &f.laneChanges, &f.jumps, &f.rolls);
        f.distance = distance;
    }
    for (const Json& s : (*r.dump)["sounds"].items()) {
        f.coinPickups += s["name"].AsString() == "PickUp";
        f.crashes += s["name"].AsString() == "GameOver";
    }
    const Json& ints = (*r.dump)["prefs"]["ints"];
    for (const char* taken : {"MagnetTakeNum", "GliderTakeNum", "ScoreMultiplierTakenNum"})
        if (ints.Has(taken)) f.powerUps += static_cast<int>(ints[taken].AsInt());
    return f;
}

class GoldenRunTest : public ::testing::TestWithParam<Figures> {};

TEST_P(GoldenRunTest, TenMinutesOfTheAutopilotGiveTheseFigures) {
    const Figures& expected = GetParam();
    RunResult r = RunTrilane(
        {"--scene", expected.scene, "--seed", "5", "--autopilot", "--frames", "36000", "--ad-fill", "0"},
        kScript);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump) << r.dumpError;
    ASSERT_NE(r.err.find("36000 frames of " + expected.scene), std::string::npos) << r.err;
    EXPECT_EQ(Measure(expected.scene, r), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EachMap, GoldenRunTest,
    // scene, score, coins, distance, lane changes, jumps, rolls, coin pickups, power-ups, crashes
    ::testing::Values(Figures{"SceneRoad", 4102, 1825, "8381.8", 776, 80, 111, 1825, 101, 0},
                      Figures{"SceneTrain", 4102, 2095, "8381.8", 753, 106, 57, 2095, 116, 0}),
    [](const auto& test) { return test.param.scene; });

}  // namespace
