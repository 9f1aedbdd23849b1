// An endless run keeps giving coins: the rows are laid with pooled coin groups that come back full,
// so the tenth minute of an autopilot run brings about as many coins as the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "game/run/coin_counter.h"
#include "game/track/object_pool_v2.h"
#include "tests/content/track/track_run_support.h"

namespace {

TEST(CoinSupplyTest, TheTenthMinuteBringsAsManyCoinsAsTheFirst) {
    for (std::string scene : {"SceneRoad", "SceneTrain"}) {
        SCOPED_TRACE(scene);
        std::vector<int> perMinute;
        int last = 0;
        std::size_t poolSize = 0;
        auto sample = [&](eng::Engine& engine) {
            if (engine.frameCount() % 3600 != 0 || !game::CoinCounter::Instance) return;
            perMinute.push_back(game::CoinCounter::Instance->coins - last);
            last = game::CoinCounter::Instance->coins;
            poolSize = game::ObjectPoolV2::instance->objectPool.size();
        };
        track_run::RunReport r = track_run::PlayWithAutopilot(scene, 1, 600, sample);
        ASSERT_EQ(r.crashes, 0) << r.crash;
        ASSERT_EQ(perMinute.size(), 10u);
        const int first = perMinute[0];
        EXPECT_GT(first, 100);
        EXPECT_NEAR(perMinute[9], first, 0.3 * first)
            << "minute 1: " << first << ", minute 10: " << perMinute[9];
        // No minute dries up; single minutes swing with the power-ups met and the lanes taken.
        for (int m = 1; m < 10; ++m) EXPECT_GT(perMinute[m], first / 3) << "minute " << m + 1;
        EXPECT_LE(poolSize, 40u) << "the pool made before the first frame is enough";
    }
}

}  // namespace
