// Which ghost a run gets: the daily run races the day's best kept daily run of this build (none
// kept, another day's or another build's: no ghost); a race races its replay, on its seed, until
// the menu; the Settings switch and a watched replay show none.
#include "game/replay/ghost_race.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "game/replay/replay_header.h"
#include "game/replay/replay_shelf.h"
#include "game/run/process_state.h"
#include "game/run/run_seeds.h"
#include "tests/support/run_support.h"

namespace game {
namespace {

const std::string kToday = "2027-01-01";

// A replay of a run that ran `metres` in a second.
std::string Replay(std::uint64_t seed, bool daily, const std::string& date, double metres,
                   const std::string& version = BuildVersion()) {
    ReplayHeader h;
    h.version = version;
    h.scene = "SceneRoad";
    h.seed = seed;
    h.daily = daily;
    h.date = date;
    GhostPath path;
    for (int f = 0; f <= 60; ++f) path.Observe(f / 60.0, metres * f / 60.0, 0, 0, GhostPath::Doing::Run);
    return h.Lines() + "10 tap\n" + path.Lines(false) + ReplayHeader::Trailer(60, 1);
}

class GhostRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        version = BuildVersion();
        SetBuildVersion("9.9.9-test");
        RunSeeds::SetToday(kToday);
        GhostRace::SetShelf(&shelf);
    }
    void TearDown() override {
        GhostRace::SetShelf(nullptr);
        SetBuildVersion(version);
        ResetProcessState();
    }
    void Keep(const std::string& name, const std::string& text) {
        std::ofstream(dir.File(name), std::ios::binary) << text;
    }
    // The ghost of the next run scene built, and how far it got in its second.
    double NextRunsGhost() {
        RunSeeds::BeginRun();
        auto ghost = GhostRace::ForThisRun();
        return ghost ? ghost->At(1).depth : -1;
    }

    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    testsupport::TempDir dir;
    ReplayShelf shelf{dir.path()};
    std::string version;
};

TEST_F(GhostRaceTest, TheDailyRunRacesTheDaysBestOfThisBuild) {
    RunSeeds::ArmDaily();
    EXPECT_EQ(NextRunsGhost(), -1) << "nothing kept yet";
    Keep("daily-2026-12-31.replay", Replay(5, true, "2026-12-31", 11));
    EXPECT_EQ(NextRunsGhost(), -1) << "another day's track";
    Keep("daily-" + kToday + ".replay", Replay(RunSeeds::DailySeed(kToday), true, kToday, 12, "0.1-other"));
    EXPECT_EQ(NextRunsGhost(), -1) << "another build's";
    Keep("daily-" + kToday + ".replay", Replay(RunSeeds::DailySeed(kToday), true, kToday, 12));
    EXPECT_NEAR(NextRunsGhost(), 12, 1e-9);
    Keep("daily-" + kToday + ".replay", Replay(RunSeeds::DailySeed(kToday), true, kToday, 13));
    EXPECT_NEAR(NextRunsGhost(), 13, 1e-9) << "Play again: the best as it is now";

    GhostRace::SetSwitchedOn(false);
    EXPECT_EQ(NextRunsGhost(), -1) << "switched off";
    EXPECT_EQ(eng::PlayerPrefs::GetInt(GhostRace::kSwitchKey, -1), 0) << "kept in the store";
    GhostRace::SetSwitchedOn(true);
    GhostRace::SetWatching(true);
    EXPECT_EQ(NextRunsGhost(), -1) << "a replay watched";
    GhostRace::SetWatching(false);
    RunSeeds::LeaveRuns();
    EXPECT_EQ(NextRunsGhost(), -1) << "an ordinary run";
}

TEST_F(GhostRaceTest, ARaceRacesItsReplayOnItsSeedUntilTheMenu) {
    std::string scene;
    ASSERT_EQ(GhostRace::Arm(Replay(4242, false, "", 14), "kept.replay", &scene), "");
    EXPECT_EQ(scene, "SceneRoad");
    EXPECT_NEAR(NextRunsGhost(), 14, 1e-9);
    EXPECT_EQ(RunSeeds::runSeed(), 4242u);
    EXPECT_FALSE(RunSeeds::daily());
    EXPECT_NEAR(NextRunsGhost(), 14, 1e-9) << "Play again";
    EXPECT_EQ(RunSeeds::runSeed(), 4242u);
    RunSeeds::LeaveRuns();
    EXPECT_EQ(NextRunsGhost(), -1) << "the menu ends it";
    EXPECT_NE(RunSeeds::runSeed(), 4242u);

    // Today's daily run, raced: it is today's daily run (it counts for the day's best).
    ASSERT_EQ(GhostRace::Arm(Replay(RunSeeds::DailySeed(kToday), true, kToday, 15), "daily.replay", nullptr),
              "");
    EXPECT_NEAR(NextRunsGhost(), 15, 1e-9);
    EXPECT_TRUE(RunSeeds::daily());
    // Another build's replay or a damaged one is not raced, and says why.
    EXPECT_NE(GhostRace::Arm(Replay(1, false, "", 1, "0.1-other"), "old.replay", nullptr)
                  .find("old.replay was recorded by Trilane 0.1-other"),
              std::string::npos);
    EXPECT_NE(GhostRace::Arm("10 tap\n", "bad.replay", nullptr).find("bad.replay:1: not a replay"),
              std::string::npos);
}

}  // namespace
}  // namespace game
