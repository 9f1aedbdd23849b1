// Every tile kind is passable from every lane, next to every other kind: the streamer is limited
// to two kinds, which then alternate, and before each tile the runner is put into a lane of the
// test's choosing (cycling through all three) before the autopilot takes over again.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "game/ads/ad_network_link.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "game/track/tile_manager.h"
#include "tests/content/track/track_run_support.h"
#include "tests/support/fresh_run.h"

namespace {

using eng::KeyCode;

constexpr float kForceAt = 3;      // units before a tile's start the lane is forced
constexpr float kHandBack = 0.5f;  // units into the tile the autopilot takes over again
constexpr int kTilesPerPair = 18;  // each kind entered from each lane three times

struct PairCase {
    std::string scene;
    int first;
};
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.scene << " kind " << c.first;
}

class TilePairTest : public ::testing::TestWithParam<PairCase> {
protected:
    void TearDown() override { testsupport::EndRun(); }

    // Runs kinds a and b alternating; returns "" or what went wrong.
    std::string RunPair(const std::string& scene, int a, int b) {
        testsupport::StartFreshRun();
        eng::Engine engine(std::make_unique<eng::VirtualClock>());
        game::AdNetworkLink::Attach(engine);
        content::RegisterScenes(engine);
        eng::Random::InitState(100 + a * 7 + b);
        engine.LoadSceneNow(scene);

        track_run::LimitKinds(engine, a, b);
        auto* streamer = eng::FindObjectOfType<game::TileManager>();
        if (!streamer) return "no streamer";

        content::Autopilot pilot;
        eng::GameObject* forcedFor = nullptr;
        eng::GameObject* handsOff = nullptr;  // the tile whose start the test is steering into
        int forcedTiles = 0, wantLane = 0;
        std::vector<KeyCode> ours;
        for (int frame = 0; frame < 60 * 60 * 3 && forcedTiles < kTilesPerPair; ++frame) {
            eng::InputState& in = engine.input();
            for (KeyCode k : ours) in.KeyUp(k);
            ours.clear();
            eng::GameObject* player = engine.FindWithTag("Player");
            auto* runner = player ? player->GetComponent<game::PlayerControllerV2>() : nullptr;
            if (!runner) return "no runner";
            float z = player->transform().position().z;

            // The next tile ahead.
            eng::GameObject* next = nullptr;
            for (eng::GameObject* t : streamer->activeTiles)
                if (t->transform().position().z > z &&
                    (!next || t->transform().position().z < next->transform().position().z))
                    next = t;
            if (runner->isGameOn && next && next != forcedFor &&
                next->transform().position().z - z <= kForceAt) {
                forcedFor = handsOff = next;
                wantLane = forcedTiles++ % 3 - 1;
                // Take the keys off the autopilot.
                for (KeyCode k : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                                  KeyCode::DownArrow, KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S})
                    in.KeyUp(k);
            }
            if (handsOff && z >= handsOff->transform().position().z + kHandBack) handsOff = nullptr;
            if (handsOff) {
                int lane = static_cast<int>(runner->m_Side) - 1;
                KeyCode key = frame % 2 ? KeyCode::LeftArrow : KeyCode::A;
                if (lane > wantLane) in.KeyDown(key), ours.push_back(key);
                key = frame % 2 ? KeyCode::RightArrow : KeyCode::D;
                if (lane < wantLane) in.KeyDown(key), ours.push_back(key);
            } else {
                pilot.Play(engine);
            }
            engine.Frame(1.0 / 60);
            if (runner->isGameOn &&
                game::GameStateManager::Instance().CurrentGameState == game::GameState::Paused) {
                std::ostringstream out;
                eng::Vector3 p = player->transform().position();
                std::string tileName;
                for (eng::GameObject* t : streamer->activeTiles)
                    if (p.z >= t->transform().position().z - 0.5f && p.z < t->transform().position().z + 30)
                        tileName = t->name;
                out << scene << " kinds " << a << "/" << b << ": crash on " << tileName << " at (" << p.x
                    << ", " << p.y << ", local z " << (p.z - (next ? next->transform().position().z - 30 : 0))
                    << "), entered in lane " << wantLane << " after " << forcedTiles << " tiles";
                return out.str();
            }
        }
        if (forcedTiles < kTilesPerPair) return scene + ": the run did not get through its tiles";
        return "";
    }
};

TEST_P(TilePairTest, EveryOtherKindFollowsAndEveryLaneEntersWithoutACrash) {
    const PairCase& c = GetParam();
    for (int b = 0; b < 7; ++b) {
        if (b == c.first) continue;
        EXPECT_EQ(RunPair(c.scene, c.first, b), "");
    }
}

std::vector<PairCase> AllCases() {
    std::vector<PairCase> cases;
    for (const char* scene : {"SceneRoad", "SceneTrain"})
        for (int a = 0; a < 7; ++a) cases.push_back({scene, a});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Catalogues, TilePairTest, ::testing::ValuesIn(AllCases()), [](const auto& test) {
    return test.param.scene + "Kind" + std::to_string(test.param.first);
});

}  // namespace
