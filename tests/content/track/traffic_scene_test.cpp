// Obstacles, traffic and the enemy in the real run scenes, with the real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_network_link.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "game/track/move_able_vehicle.h"
#include "game/track/move_able_vehicle1.h"
#include "game/track/obstacle.h"
#include "tests/content/track/track_run_support.h"
#include "tests/support/fresh_run.h"

namespace {

int TimesStarted(eng::Engine& engine, const std::string& name) {
    auto& s = engine.audio().started();
    return static_cast<int>(
        std::count_if(s.begin(), s.end(), [&](const eng::StartedSound& x) { return x.name == name; }));
}

struct TrafficCase {
    std::string scene;
    int a, b;                    // the two tile kinds that alternate
    bool backward, left, enemy;  // which of them the kinds carry
};
void PrintTo(const TrafficCase& c, std::ostream* os) {
    *os << c.scene << " kinds " << c.a << " and " << c.b;
}

class TrafficSceneTest : public ::testing::TestWithParam<TrafficCase> {};

// The vehicles wait, are set off by the runner, come down the track and sound their horns; the
// enemy shoots; the autopilot gets by all of them.
TEST_P(TrafficSceneTest, VehiclesAndTheEnemyAreSetOffByTheRunnerAndPassed) {
    const TrafficCase& c = GetParam();
    int backwardMoving = 0, leftMoving = 0, comingDown = 0;
    int horns = 0, shots = 0;
    track_run::RunReport r = track_run::PlayWithAutopilot(
        c.scene, 11, 90,
        [&](eng::Engine& engine) {
            for (eng::GameObject* g : engine.objects()) {
                if (!g->activeInHierarchy()) continue;
                auto* v = g->GetComponent<game::MoveAbleVehicle>();
                auto* v1 = g->GetComponent<game::MoveAbleVehicle1>();
                if (!v && !v1) continue;
                backwardMoving += v && v->isMoving;
                leftMoving += v1 && v1->isMoving;
                // Whichever mover drives it, it comes towards the runner.
                float local = g->transform().localPosition().z;
                comingDown += (v && v->isMoving && local < 0) || (v1 && v1->isMoving && local < 0);
            }
            horns = TimesStarted(engine, "CarHorn");
            shots = engine.log().Count("Shoot!!");
        },
        [&](eng::Engine& engine) { track_run::LimitKinds(engine, c.a, c.b); });
    EXPECT_EQ(r.crashes, 0) << r.crash;
    EXPECT_GT(comingDown, 0);
    EXPECT_GE(horns, 3);
    EXPECT_EQ(backwardMoving > 0, c.backward);
    EXPECT_EQ(leftMoving > 0, c.left);
    EXPECT_EQ(shots >= 3, c.enemy) << shots;
}

INSTANTIATE_TEST_SUITE_P(Maps, TrafficSceneTest,
                         ::testing::Values(TrafficCase{"SceneRoad", 3, 5, true, true, true},
                                           TrafficCase{"SceneTrain", 3, 4, true, true, false},
                                           TrafficCase{"SceneTrain", 4, 5, false, true, true}),
                         [](const auto& test) {
                             return test.param.scene + "Kinds" + std::to_string(test.param.a) +
                                    std::to_string(test.param.b);
                         });

// Nobody steering: the runner runs into the first barrier of its lane, which pauses the run,
// plays "GameOver" and switches off the obstacles around it.
TEST(RunnerWithoutAPlayerTest, RunsIntoTheFirstObstacleInItsLane) {
    testsupport::StartFreshRun();
    {
        eng::Engine engine(std::make_unique<eng::VirtualClock>());
        game::AdNetworkLink::Attach(engine);
        content::RegisterScenes(engine);
        eng::Random::InitState(3);
        engine.LoadSceneNow("SceneRoad");
        track_run::LimitKinds(engine, 1, 6);  // the start tile has barriers across the middle lane
        engine.Frame(1.0 / 60);
        eng::Vector2 centre = engine.ui().screenSize * 0.5f;
        engine.input().MouseDown(centre);
        engine.Frame(1.0 / 60);
        engine.input().MouseUp(centre);
        auto* runner = engine.FindWithTag("Player");
        auto* controller = runner->GetComponent<game::PlayerControllerV2>();
        int frames = 0;
        while (game::GameStateManager::Instance().CurrentGameState == game::GameState::Gameplay &&
               frames < 600) {
            engine.Frame(1.0 / 60);
            ++frames;
        }
        ASSERT_EQ(game::GameStateManager::Instance().CurrentGameState, game::GameState::Paused);
        EXPECT_TRUE(controller->isGameOn);
        float z = runner->transform().position().z;
        // The middle barrier stands at z 10, 0.4 deep; the runner's capsule reaches 0.4 ahead, so
        // it touches at 9.6 and the crash is found within about a frame's travel of that.
        EXPECT_NEAR(z, 9.6f, 0.3f);
        EXPECT_EQ(TimesStarted(engine, "GameOver"), 1);
        for (eng::GameObject* g : engine.objects()) {
            if (g->GetComponent<game::Obstacle>() && g->activeInHierarchy()) {
                EXPECT_GT((g->transform().position() - runner->transform().position()).magnitude(), 15)
                    << g->name;
            }
        }
        // Paused: nothing moves any more.
        for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(runner->transform().position().z, z);
    }
    testsupport::EndRun();
}

}  // namespace

namespace {

// The magnet's volume (the first child of "Coin detector") switched on as the power-up will do:
// coins from the neighbouring lanes fly in, and more are collected than without it.
TEST(MagnetSceneTest, TheDetectorVolumeDrawsInCoinsFromOtherLanes) {
    auto play = [](bool magnet) {
        // From when the start-up second is over and the volume has switched itself off.
        auto hold = [magnet](eng::Engine& engine) {
            if (engine.frameCount() < 90) return;
            eng::GameObject* detector = engine.FindWithTag("Coin detector");
            ASSERT_NE(detector, nullptr);
            ASSERT_GT(detector->transform().childCount(), 0);
            detector->transform().GetChild(0).gameObject().SetActive(magnet);
        };
        return track_run::PlayWithAutopilot("SceneRoad", 4, 20, hold,
                                            [](eng::Engine& engine) { track_run::LimitKinds(engine, 0, 2); });
    };
    track_run::RunReport without = play(false), with = play(true);
    EXPECT_EQ(without.crashes + with.crashes, 0) << without.crash << with.crash;
    EXPECT_GT(without.coins, 20);
    EXPECT_GT(with.coins, without.coins + 10);
}

}  // namespace
