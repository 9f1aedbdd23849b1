#include "content/scenes/picture_stage.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/run/process_state.h"
#include "game/run/run_seeds.h"

namespace {

// A scene staged for a picture is built and running in an engine of its own, the same street every
// time; once torn down, no engine runs and the process's game state is as at start, so the game's
// own first run plays as it would have without it.
TEST(PictureStageTest, BuildsTheSceneAloneAndLeavesTheProcessAsAtStart) {
    game::ResetProcessState();
    ASSERT_FALSE(eng::Engine::HasCurrent());
    std::vector<float> firstZ;
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* scene : {"SceneRoad", "SceneTrain"}) {
            SCOPED_TRACE(scene);
            content::PictureStage stage(scene, 860, 480);
            EXPECT_EQ(stage.engine().activeScene().name, scene);
            EXPECT_GT(stage.engine().objects().size(), 100u) << "a street of tiles, scenery and pickups";
            EXPECT_TRUE(game::PlayerManager::isGameStarted == false) << "the runner waits at the start";
            float z = 0;
            for (eng::GameObject* g : stage.engine().objects()) z += g->transform().position().z;
            if (pass == 0)
                firstZ.push_back(z);
            else
                EXPECT_EQ(z, firstZ[scene[5] == 'R' ? 0 : 1]) << "the same track every time";
        }
        EXPECT_FALSE(eng::Engine::HasCurrent());
        EXPECT_EQ(game::RunSeeds::base(), 1u);
        EXPECT_EQ(game::RunSeeds::runSeed(), 1u);
        EXPECT_TRUE(game::GameStateManager::Instance().OnGameStateChanged.empty());
    }
}

// Keys played into a stage go through the engine's own input: Space starts the run, and the
// process is put back as at start afterwards all the same.
TEST(PictureStageTest, PlaysKeysIntoItsOwnEngine) {
    game::ResetProcessState();
    {
        content::PictureStage stage("SceneRoad", 720, 420);
        stage.Play(30, {{0, eng::KeyCode::Space}});
        EXPECT_TRUE(game::PlayerManager::isGameStarted);
    }
    EXPECT_FALSE(game::PlayerManager::isGameStarted);
    EXPECT_FALSE(eng::Engine::HasCurrent());
}

}  // namespace
