// At 60 frames a second and at a few (a slow phone, a browser tab coming back) the track holds: every tile
// joins the one before it, the runner never drops below the track, and after each crash a
// continue puts the run back on its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/ads/ad_network_link.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "game/track/tile_manager.h"
#include "tests/support/fresh_run.h"

namespace {

// One run of the test: `dt` is the length of a frame in seconds, so 0.25 means four frames a
// second.
struct RateCase {
    std::string scene;
    double dt;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `RateCase`; without it a failure shows the parameter as raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.scene << " at dt " << c.dt;
}

class LowFrameRateTest : public ::testing::TestWithParam<RateCase> {
protected:
    // Runs even when an ASSERT leaves the body early. The engine is a local of the body, so it is
    // already destroyed by then.
    void TearDown() override { testsupport::EndRun(); }
};

TEST_P(LowFrameRateTest, TwoMinutesWithContinuesKeepTheTilesJoinedAndTheRunnerOnTheTrack) {
    const RateCase& c = GetParam();
    testsupport::StartFreshRun();
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    game::AdNetworkLink::Attach(engine);
    content::RegisterScenes(engine);
    eng::Random::InitState(11);
    // Plenty of coins, so that no continue fails for want of money.
    eng::PlayerPrefs::SetInt("PlayAgainCoinNum", 1000000);
    engine.LoadSceneNow(c.scene);
    auto* streamer = eng::FindObjectOfType<game::TileManager>();
    ASSERT_TRUE(streamer);

    content::Autopilot pilot;
    int joints = 0, continues = 0, shifts = 0;
    float worstGap = 0, lowest = 0, lastZ = 0;
    std::string firstGap;
    // The game time is fixed and the frame count follows from it: a `dt` of 0.25 gives 480 frames.
    const int frames = static_cast<int>(120 / c.dt);
    for (int f = 0; f < frames; ++f) {
        pilot.Play(engine);
        engine.Frame(c.dt);
        eng::GameObject* runner = engine.FindWithTag("Player");
        ASSERT_TRUE(runner);
        const eng::Vector3 p = runner->transform().position();
        lowest = std::min(lowest, p.y);
        // A fall of more than 50 in one frame can only be the world moving back, as running adds a
        // few units at most. Going from 121 to 1 counts as one shift.
        shifts += p.z < lastZ - 50;
        lastZ = p.z;

        // Each tile starts exactly where the one before it ends.
        std::vector<float> starts;
        // Sorted below, so that neighbours in the list are neighbours on the track whatever order
        // the streamer keeps them in.
        for (eng::GameObject* t : streamer->activeTiles) starts.push_back(t->transform().position().z);
        std::sort(starts.begin(), starts.end());
        for (std::size_t i = 1; i < starts.size(); ++i) {
            // The absolute value catches overlaps as well as holes: with a length of 30, starts at
            // 30 and 59 give 1, just as 30 and 61 do.
            float gap = std::fabs(starts[i] - starts[i - 1] - streamer->tileLength);
            ++joints;
            if (gap > worstGap) {
                worstGap = gap;
                // Only the first gap over the tolerance is described, since later ones may merely
                // follow from it.
                if (gap > 0.01f && firstGap.empty()) {
                    std::ostringstream out;
                    out << "frame " << f << ": tiles at " << starts[i - 1] << " and " << starts[i];
                    firstGap = out.str();
                }
            }
        }

        // A crash: pay and go on, as a player with coins to spare would.
        if (eng::Button* offer = engine.ui().FindButton("@GameManager.SecondChance");
            offer && engine.ui().WhyNotPressable(*offer).empty()) {
            offer->Press();
            ++continues;
        }
    }
    // No null check is needed here, as the loop asserted the runner after its last frame.
    auto* runner = engine.FindWithTag("Player")->GetComponent<game::PlayerControllerV2>();
    EXPECT_TRUE(runner->isGameOn);
    // Guards against an empty pass: without tile pairs to compare, `worstGap` would stay 0.
    EXPECT_GT(joints, frames);
    EXPECT_LE(worstGap, 0.01f) << firstGap;
    EXPECT_GT(lowest, -1.0f) << "the runner dropped below the track";
    EXPECT_GE(shifts, 3) << "the world was shifted back on the way";
    EXPECT_EQ(engine.log().Count("PlayerFallGuard: the runner fell below the track"), 0);
    // Goes into the test report for information; the number of continues is not checked.
    RecordProperty("continues", continues);
}

INSTANTIATE_TEST_SUITE_P(BothMaps, LowFrameRateTest,
                         ::testing::Values(RateCase{"SceneRoad", 1.0 / 60}, RateCase{"SceneTrain", 1.0 / 60},
                                           RateCase{"SceneRoad", 0.2}, RateCase{"SceneRoad", 0.25},
                                           RateCase{"SceneRoad", 1.0 / 3}, RateCase{"SceneTrain", 0.2},
                                           RateCase{"SceneTrain", 0.25}, RateCase{"SceneTrain", 1.0 / 3}),
                         [](const auto& test) {
                             // Test names may not hold a decimal point, so `dt` is written in
                             // rounded milliseconds: 1/60 becomes `Dt17` and 1/3 becomes `Dt333`.
                             return test.param.scene + "Dt" +
                                    std::to_string(static_cast<int>(test.param.dt * 1000 + 0.5));
                         });

}  // namespace
