/*
 * Checks how the runner's body moves by reading limb angles from run snapshots, frame by frame,
 * without looking at pixels. The fixture advances the scene through a step that compares the limbs
 * before and after each frame, so blending is checked during every stepped move while the tests
 * look at stride timing and distinct poses. The last two tests run the game binary with a script
 * and read the same limbs from its dump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/hud/run_scene_support.h"
#include "content/run_snapshot.h"
#include "engine/input/input_state.h"
#include "game/runner/player_controller_v2.h"
#include "tests/support/run_support.h"

namespace {

using content::RunnerLimbs;

// The angles a test compares, the drop turned into degrees' worth so one bound serves all.
std::vector<float> Angles(const RunnerLimbs& l) {
    // The drop is a distance, so it is scaled: 0.2 becomes 20, comparable to degrees. It stays
    // last because LargestTurn leaves out the final entry.
    return {l.legL, l.legR, l.armL, l.armR, l.spread, l.lean, l.tilt, l.drop * 100};
}

// Largest difference in any one angle between two sets of limbs. It serves both as the turn within
// a frame and as the measure of how far two poses are apart.
float LargestTurn(const RunnerLimbs& a, const RunnerLimbs& b) {
    std::vector<float> x = Angles(a), y = Angles(b);
    float most = 0;
    for (std::size_t i = 0; i + 1 < x.size(); ++i)
        most = std::max(most, std::fabs(x[i] - y[i]));  // not the drop
    return most;
}

class CharacterAnimationTest : public content::testing::RunSceneTest {
protected:
    RunnerLimbs Limbs() {
        auto run = content::SnapshotRun();
        EXPECT_TRUE(run && run->limbs) << "the dump carries the runner's limbs";
        // Without limbs the failure is already recorded, and default values let the test run on
        // without reading an empty snapshot.
        return run && run->limbs ? *run->limbs : RunnerLimbs{};
    }
    // Holds the key for exactly one frame. The release is seen by the next step the caller makes.
    void Key(eng::KeyCode key) {
        engine.input().KeyDown(key);
        Step();
        engine.input().KeyUp(key);
    }
    // One frame, watching that no part turns more than a blend allows between two frames.
    void Step() {
        RunnerLimbs before = Limbs();
        Frames(1);
        RunnerLimbs after = Limbs();
        const float turn = LargestTurn(before, after);
        worstTurn = std::max(worstTurn, turn);
        // 15 degrees per frame is 900 degrees a second at 60 frames, enough for fast legs, while a
        // pose that switches without blending jumps further.
        EXPECT_LE(turn, 15) << "from " << before.pose << " to " << after.pose << " at frame "
                            << engine.frameCount();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Seconds of one run cycle at a speed: the time between the left leg's forward swings.
    double StridePeriod(float speed) {
        Runner()->forwardSpeed = speed;
        // Half a second for the legs to settle into the new speed before timing starts.
        Steps(30);
        std::vector<int> rises;
        float last = Limbs().legL;
        // Stops after four forward swings or 240 frames, four seconds, so legs that don't move end
        // in a failure and not a hang.
        for (int frame = 0; frame < 240 && rises.size() < 4; ++frame) {
            Step();
            float now = Limbs().legL;
            // The left leg passing from behind to in front happens once per cycle, which makes it
            // a usable mark.
            if (last < 0 && now >= 0) rises.push_back(frame);
            last = now;
        }
        EXPECT_GE(rises.size(), 3u) << "the legs swing at speed " << speed;
        if (rises.size() < 2) return 0;
        // Averages over the gaps between marks: frames 10, 40, 70 and 100 give 90 / 60 / 3 = 0.5
        // seconds.
        return (rises.back() - rises.front()) / 60.0 / (rises.size() - 1);
    }
    float worstTurn = 0;
};

TEST_F(CharacterAnimationTest, TheRunCyclesPeriodShortensAsTheSpeedRises) {
    EXPECT_EQ(Limbs().pose, "Idle");
    Tap();
    Steps(20);
    ASSERT_EQ(Limbs().pose, "Run");
    // Large enough for the first speed to pass; from then on each period must be at least a tenth
    // shorter than the one before.
    double previous = 1e9;
    for (float speed : {8.0f, 14.0f, 22.0f, 32.0f}) {
        SCOPED_TRACE(speed);
        const double period = StridePeriod(speed);
        EXPECT_GT(period, 0.1);
        EXPECT_LT(period, previous * 0.9) << "quicker steps at a higher speed";
        previous = period;
    }
}

TEST_F(CharacterAnimationTest, EveryMoveHasItsOwnPoseAndEveryChangeBlends) {
    Tap();
    Steps(30);
    std::map<std::string, RunnerLimbs> seen;
    // Steps first, so the blend into the pose can finish before it is checked and kept for the
    // comparison below.
    auto hold = [&](const std::string& pose, int frames) {
        Steps(frames);
        RunnerLimbs l = Limbs();
        EXPECT_EQ(l.pose, pose);
        seen[pose] = l;
    };
    hold("Run", 1);
    Key(eng::KeyCode::UpArrow);  // jump
    hold("Jump", 16);
    Steps(60);                     // lands and runs on
    Key(eng::KeyCode::DownArrow);  // roll
    hold("Roll", 20);
    // This jump isn't recorded as a pose. It is here for the turn limit, which Step checks through
    // the change from roll to jump.
    Key(eng::KeyCode::UpArrow);  // a jump out of the roll
    Steps(50);
    Runner()->onGlider = true;  // what the glider power-up does
    hold("Glide", 40);
    Runner()->onGlider = false;
    Steps(60);
    Crash();
    hold("Crash", 30);

    // Five names mean five different poses; a repeated one would have overwritten its entry.
    ASSERT_EQ(seen.size(), 5u);
    // Compares each pair once, ten in all. A difference above 25 degrees in at least one part is
    // needed to tell two poses apart.
    for (auto a = seen.begin(); a != seen.end(); ++a)
        for (auto b = std::next(a); b != seen.end(); ++b)
            EXPECT_GT(LargestTurn(a->second, b->second), 25)
                << a->first << " and " << b->first << " look alike";
    // The turn limit alone would also be met by a figure that stands still.
    EXPECT_GT(worstTurn, 4) << "the parts do move";
    EXPECT_LT(seen["Crash"].tilt, -10) << "knocked back";
    EXPECT_GT(seen["Roll"].drop, 0.2f) << "lower in a roll";
}

TEST(CharacterAnimationDumpTest, TheHeadlessDumpCarriesTheRunnersLimbs) {
    // The tap at frame 10 leaves 50 frames for the start and the blend into the run.
    testsupport::RunResult r =
        testsupport::RunTrilane({"--scene", "SceneRoad", "--frames", "60"}, "10 tap\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump);
    const testsupport::Json& limbs = (*r.dump)["run"]["limbs"];
    EXPECT_EQ(limbs["pose"].AsString(), "Run");
    for (const char* part : {"legL", "legR", "armL", "armR", "lean"})
        EXPECT_TRUE(limbs[part].IsNumber()) << part;
}

TEST(CharacterAnimationDumpTest, AfterACrashTheRunnerStandsReadyThroughTheCountdown) {
    // The crash knocks the runner back; once the continue is paid the countdown runs in a pause
    // (no game time passes), and the figure stands up for it rather than staying knocked over.
    testsupport::RunResult r = testsupport::RunTrilane(
        {"--scene", "SceneRoad", "--seed", "1", "--frames", "300", "--pref", "PlayAgainCoinNum=int:3"},
        "10 tap\n40 swipe left\n80 key-tap Up\n200 click @GameManager.SecondChance\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump);
    // The dump is taken 100 frames after the continue was clicked, and the countdown must not have
    // ended by then, or the pose below would be that of the resumed run.
    EXPECT_EQ((*r.dump)["gameState"].AsString(), "Paused") << "still counting down";
    const testsupport::Json& limbs = (*r.dump)["run"]["limbs"];
    EXPECT_EQ(limbs["pose"].AsString(), "Idle");
    // Three degrees leave room for a slight idle movement but not for the knocked-back tilt.
    for (const char* part : {"legL", "legR", "armL", "armR", "lean", "tilt"})
        EXPECT_NEAR(limbs[part].AsNumber(), 0, 3) << part;
    EXPECT_NEAR(limbs["drop"].AsNumber(), 0, 0.05);
}

}  // namespace
