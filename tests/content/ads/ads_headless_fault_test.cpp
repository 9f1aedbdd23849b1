// The run's rewarded continue through `trilane --headless` when the player fidgets: the watch
// button pressed again, Escape and a lost focus while the ad covers the screen. One reward, and
// the run goes on afterwards with no panel left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace content {
namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;

std::vector<std::string> FaultArgs(std::vector<std::string> more) {
    std::vector<std::string> args{"--scene", "SceneRoad", "--seed", "7"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

bool Active(const RunResult& run, const std::string& path) {
    const Json* o = run.Object(path);
    return o && (*o)["active"].AsBool();
}

TEST(AdsHeadlessFaultTest, PressesEscapeAndFocusWhileTheContinueAdShowsLeaveOneRewardAndARunningGame) {
    RunResult plain = RunTrilane(FaultArgs({"--frames", "1200"}), "10 tap\n");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    long long crash = -1;
    for (const Json& s : (*plain.dump)["sounds"].items())
        if (s["name"].AsString() == "GameOver") {
            crash = s["frame"].AsInt();
            break;
        }
    ASSERT_GT(crash, 10);

    const long long press = crash + 10;
    auto line = [](long long f, const std::string& what) { return std::to_string(f) + " " + what + "\n"; };
    const std::string script = "10 tap\n" + line(press, "click @RewardedAdInMainGame.ShowAd") +
                               line(press + 3, "click @RewardedAdInMainGame.ShowAd") +
                               line(press + 50, "key-tap Escape") + line(press + 60, "focus lost") +
                               line(press + 61, "focus gained");
    // The ad runs 5 s (300 frames) with the game suspended; the resume countdown then takes 2 s.
    const long long resumed = press + 2 + 300 + 130;
    RunResult run = RunTrilane(FaultArgs({"--frames", std::to_string(resumed)}), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    const std::vector<std::string> log = run.LogTexts();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Showing rewarded ad."), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Rewarded ad granted a reward: 10 coins"), 1);
    EXPECT_EQ((*run.dump)["gameState"].AsString(), "Gameplay");
    EXPECT_FALSE(Active(run, "Canvas/ContinueMenu"));
    EXPECT_FALSE(Active(run, "Canvas/PausePanel"));
    EXPECT_FALSE(Active(run, "Canvas/GameOverPanel"));
    EXPECT_FALSE(Active(run, "Canvas/TimerPanel"));
}

}  // namespace
}  // namespace content
