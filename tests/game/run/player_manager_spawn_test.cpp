/*
 * Checks which character a run scene spawns and how often. The fixture builds a scene whose
 * spawner holds templates that create an object only when called, then runs one frame, so the
 * number of objects tagged "Player" is the number of spawns. The stored choice has to be written
 * before the scene is built, because the spawn reads it during the build or the first frame. Game
 * state is static and is reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/runner/camera_follow_by_me.h"

namespace {

class PlayerManagerSpawnTest : public ::testing::Test {
protected:
    PlayerManagerSpawnTest() {
        game::GameStateManager::ResetToProcessStart();
        // A scene with nothing in it. Loading it clears away what an earlier build left.
        engine.RegisterScene("Empty", [] {});
    }
    ~PlayerManagerSpawnTest() override { game::GameStateManager::ResetToProcessStart(); }

    // Builds a scene with a spawner at (0, 0, 5) holding three templates, and a camera that looks
    // the runner up before its first frame.
    game::PlayerManager& BuildScene() {
        engine.BeginBuild();
        auto& spawner = eng::GameObject::Create("PlayerManager");
        spawner.transform().SetLocalPosition({0, 0, 5});
        auto& pm = spawner.AddComponent<game::PlayerManager>();
        // The lambda captures i by value because it is called after the loop has moved on. Each
        // character carries its index in its name, which tells the tests which template was used.
        for (int i = 0; i < 3; ++i)
            pm.characterPrefabs.push_back([i]() -> eng::GameObject& {
                auto& g = eng::GameObject::Create("Character " + std::to_string(i));
                g.tag = "Player";
                return g;
            });
        camera = &eng::GameObject::Create("Main Camera").AddComponent<game::CameraFollowByMe>();
        engine.EndBuild();
        engine.Frame(1.0 / 60);
        return pm;
    }
    int PlayersNamed(const std::string& name) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto* g : eng::GameObject::FindGameObjectsWithTag("Player")) n += g->name == name;
        return n;
    }

    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    game::CameraFollowByMe* camera = nullptr;
};

TEST_F(PlayerManagerSpawnTest, NoStoredChoiceSpawnsCharacterZeroAtTheSpawnerBeforeAnyLookup) {
    auto& pm = BuildScene();
    // A size of 1 also shows that the other two templates were never called.
    ASSERT_EQ(eng::GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(PlayersNamed("Character 0"), 1);
    EXPECT_EQ(pm.spawnedCharacter()->transform().position(), (eng::Vector3{0, 0, 5}));
    // The camera finds its target by itself, so this holds only if the character existed before
    // the camera looked.
    EXPECT_EQ(camera->target, pm.spawnedCharacter());
}

TEST_F(PlayerManagerSpawnTest, StoredChoiceSelectsItsTemplate) {
    eng::PlayerPrefs::SetInt("SelectedCharacter", 2);
    BuildScene();
    EXPECT_EQ(PlayersNamed("Character 2"), 1);
    EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(PlayerManagerSpawnTest, ChoicePastTheListSpawnsCharacterZeroAndSaysWhy) {
    // With three templates the valid indices are 0 to 2. 3 is the first one past the end, 7 lies
    // well past it and -1 lies below the start.
    for (int stored : {3, 7, -1}) {
        SCOPED_TRACE(stored);
        // Removes the character of the previous round, which would otherwise be counted as a
        // second "Character 0". The log is cleared for a similar reason: a message has to come
        // from this round.
        engine.LoadSceneNow("Empty");
        engine.log().Clear();
        eng::PlayerPrefs::SetInt("SelectedCharacter", stored);
        BuildScene();
        EXPECT_EQ(PlayersNamed("Character 0"), 1);
        // A single error entry has to hold both the rejected value and the name of the key. Two
        // entries with one each don't count.
        bool named = false;
        for (const auto& e : engine.log().entries())
            named |= e.level == eng::LogLevel::Error &&
                     e.text.find(std::to_string(stored)) != std::string::npos &&
                     e.text.find("SelectedCharacter") != std::string::npos;
        EXPECT_TRUE(named);
        // The stored value is left as it was.
        EXPECT_EQ(eng::PlayerPrefs::GetInt("SelectedCharacter", 0), stored);
    }
}

// The builder may ask for the character before the component does its own spawn. That later spawn
// must keep the existing one, which the count of one and the same pointer show.
TEST_F(PlayerManagerSpawnTest, SpawnsOnceWhenTheBuilderAskedFirst) {
    engine.BeginBuild();
    auto& pm = eng::GameObject::Create("PlayerManager").AddComponent<game::PlayerManager>();
    pm.characterPrefabs.push_back([]() -> eng::GameObject& {
        auto& g = eng::GameObject::Create("Only");
        g.tag = "Player";
        return g;
    });
    // Called inside the build, before any frame has run.
    eng::GameObject* early = pm.SpawnSelectedCharacter();
    engine.EndBuild();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(pm.spawnedCharacter(), early);
}

}  // namespace
