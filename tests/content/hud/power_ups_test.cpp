// The power-ups and the rare items on the real run scene: the runner runs into the pickups the
// way it meets them on a tile, and the effects are watched on the runner, the score and the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/run_scene.h"
#include "content/track/track_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/widgets.h"
#include "game/pickups/gem.h"
#include "game/pickups/glider.h"
#include "game/pickups/loot_box.h"
#include "game/pickups/magnet.h"
#include "game/pickups/play_again_coin.h"
#include "game/pickups/power_up_manager.h"
#include "game/pickups/score_multiplier.h"
#include "game/run/game_manager.h"
#include "game/run/game_state_manager.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "game/track/object_pool.h"
#include "game/track/obstacle.h"
#include "run_scene_support.h"

namespace content {
namespace {

using game::GameState;

constexpr float kLane = 2.5f;
constexpr const char* kMagnetSlider = "Canvas/InGameStuff/MagnetSlider";

class PowerUpsTest : public testing::RunSceneTest {
protected:
    // The run under way, past the magnet volume's start-up second.
    void Run() {
        Seconds(1.1);
        Tap();
    }
    GameState State() { return game::GameStateManager::Instance().CurrentGameState; }
    eng::Vector3 RunnerAt() { return Runner()->transform().position(); }

    // A pickup `dz` ahead of the runner, as the tiles lay them: a trigger volume with its model
    // as the first child; it moves with the world like a tile.
    template <class Pickup>
    eng::GameObject& Ahead(const char* name, float dz, int lane = 0) {
        auto& g = eng::GameObject::Create(name);
        g.layer = kWorldLayer;
        g.transform().SetPosition({lane * kLane, 1, RunnerAt().z + dz});
        auto& volume = g.AddComponent<eng::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 0.6f;
        eng::GameObject::Create("Model").transform().SetParent(&g.transform(), false);
        g.AddComponent<Pickup>();
        return g;
    }
    // A pooled coin group `dz` ahead in a lane.
    eng::GameObject& CoinsAhead(float dz, int lane) {
        eng::GameObject& group = BuildCoinGroup();
        group.transform().SetPosition({lane * kLane, 0, RunnerAt().z + dz});
        return group;
    }
    // A bus-high block across the runner's lane that crashes it.
    eng::GameObject& BlockAhead(float dz) {
        auto& g = eng::GameObject::Create("Block");
        g.layer = kWorldLayer;
        g.tag = "Obstacle";
        g.transform().SetPosition({0, 0, RunnerAt().z + dz});
        auto& box = g.AddComponent<eng::BoxCollider>();
        box.isTrigger = true;
        box.size = {2.1f, 3.2f, 1};
        box.center = {0, 1.6f, 0};
        g.AddComponent<game::Obstacle>();
        return g;
    }
    bool MagnetVolumeOn() {
        eng::GameObject* detector = eng::GameObject::FindWithTag("Coin detector");
        return detector && detector->transform().GetChild(0).gameObject().activeInHierarchy();
    }
    float Multiplier() { return game::Score::Instance->multiplier; }
    // Score gained over a second of run.
    int ScoreOverASecond() {
        const int before = game::Score::scoreCount;
        Seconds(1);
        return game::Score::scoreCount - before;
    }
};

TEST_F(PowerUpsTest, AMagnetDrawsInTheNeighbouringLanesCoinsForItsDuration) {
    Run();
    const int taken = Pref("MagnetTakeNum");
    Ahead<game::Magnet>("Magnet", 3);
    eng::GameObject& left = CoinsAhead(30, -1);
    eng::GameObject& right = CoinsAhead(32, 1);
    Seconds(0.5);
    EXPECT_TRUE(MagnetVolumeOn());
    EXPECT_TRUE(Shown(kMagnetSlider));
    EXPECT_EQ(Pref("MagnetTakeNum"), taken + 1);
    EXPECT_EQ(SoundsStarted("PowerUp"), 1);
    Seconds(2.5);
    EXPECT_EQ(left.transform().childCount(), 0) << "every coin of the left lane flew in";
    EXPECT_EQ(right.transform().childCount(), 0);
    EXPECT_EQ(RunnerAt().x, 0) << "the runner never left its lane";

    Seconds(2.2);  // 5 s from the pickup at level 0
    EXPECT_FALSE(MagnetVolumeOn());
    EXPECT_FALSE(Shown(kMagnetSlider));
    EXPECT_EQ(SoundsStarted("PowerDown"), 1);
    eng::GameObject& after = CoinsAhead(30, -1);
    Seconds(3);
    EXPECT_EQ(after.transform().childCount(), 3) << "no magnet: the coins stay in their lane";
}

TEST_F(PowerUpsTest, ASecondMagnetStartsTheTimeOverWithoutAGap) {
    Run();
    const int taken = Pref("MagnetTakeNum");
    Ahead<game::Magnet>("Magnet", 2);
    Seconds(0.5);
    ASSERT_TRUE(MagnetVolumeOn());
    Seconds(2.5);
    Ahead<game::Magnet>("Magnet", 2);  // taken about 3.1 s after the first
    int gaps = 0;
    for (int i = 0; i < 4 * 60; ++i) {  // up to 7 s after the first
        Frames(1);
        gaps += MagnetVolumeOn() ? 0 : 1;
    }
    EXPECT_EQ(gaps, 0);
    Seconds(1.5);
    EXPECT_FALSE(MagnetVolumeOn()) << "off a full duration after the second pickup";
    EXPECT_EQ(Pref("MagnetTakeNum"), taken + 2);
    EXPECT_EQ(SoundsStarted("PowerDown"), 1);
}

TEST_F(PowerUpsTest, AMultiplierTriplesTheScoreRateAndASecondOneKeepsItTripledOnce) {
    Run();
    EXPECT_NEAR(ScoreOverASecond(), 5, 1);
    const int taken = Pref("ScoreMultiplierTakenNum");
    Ahead<game::ScoreMultiplier>("ScoreMultiplier", 2);
    Seconds(0.5);
    EXPECT_EQ(Multiplier(), 15);
    EXPECT_NEAR(ScoreOverASecond(), 15, 1);
    Ahead<game::ScoreMultiplier>("ScoreMultiplier", 2);
    Seconds(0.5);
    EXPECT_EQ(Multiplier(), 15);
    Seconds(4.2);  // past the first one's end
    EXPECT_EQ(Multiplier(), 15);
    Seconds(0.6);
    EXPECT_EQ(Multiplier(), 5) << "back a full duration after the second";
    EXPECT_NEAR(ScoreOverASecond(), 5, 1);
    EXPECT_EQ(Pref("ScoreMultiplierTakenNum"), taken + 2);
}

// The same block 40 units ahead crashes a runner that runs, and passes under one that glides.
TEST_F(PowerUpsTest, TheGliderLiftsTheRunnerOverAnObstacleThenLandsIt) {
    for (bool glider : {false, true}) {
        SCOPED_TRACE(glider);
        game::Score::stopWatchActive = false;
        engine.LoadSceneNow(scene);
        Frames(1);
        Run();
        if (glider) Ahead<game::Glider>("Glider", 3);
        BlockAhead(40);
        Seconds(3.5);  // 49 units on
        if (!glider) {
            EXPECT_EQ(State(), GameState::Paused) << "the block crashed it";
            continue;
        }
        EXPECT_EQ(State(), GameState::Gameplay);
        EXPECT_NEAR(RunnerAt().y, 6.5f, 0.2f);
        EXPECT_TRUE(Runner()->gliderObject->activeSelf()) << "the glider model shows in flight";
        EXPECT_EQ(Logged("Glider On"), 1);
        Seconds(1.9);  // past the 5 s of level 0
        EXPECT_FALSE(Runner()->onGlider);
        EXPECT_FALSE(Runner()->gliderObject->activeSelf());
        EXPECT_EQ(Logged("Time up"), 1);
        EXPECT_TRUE(RunUntil([&] { return Runner()->isGrounded; }, 120)) << "it comes down";
        EXPECT_EQ(State(), GameState::Gameplay);
    }
}

TEST_F(PowerUpsTest, AGemALootBoxAndAPlayAgainCoinEachAddOneToTheirCount) {
    SetPref("LootBoxNum", 3);
    SetPref("PlayAgainCoinNum", 2);
    SetPref("PlayAgainTakeNum", 9);
    engine.LoadSceneNow(scene);  // the loot-box count is read when the scene starts
    Frames(1);
    Run();
    const int gems = Pref("TotalGems");
    eng::GameObject& gem = Ahead<game::Gem>("Gem", 3);
    auto* box1 = &Ahead<game::LootBox>("LootBox", 6, 0);
    auto* box2 = &Ahead<game::LootBox>("LootBox", 9, 0);
    auto* coin = &Ahead<game::PlayAgainCoin>("PlayAgainCoin", 12, 0);
    eng::Ref<eng::GameObject> boxRef1(box1), boxRef2(box2), coinRef(coin);
    Seconds(0.3);
    EXPECT_EQ(Pref("TotalGems"), gems + 1);
    EXPECT_FALSE(gem.activeSelf()) << "a gem is only switched off; it comes back with its tile";
    int effects = 0;
    for (const auto& e : game::ObjectPool::instance->pooledObjects) effects += e && e->activeSelf() ? 1 : 0;
    EXPECT_EQ(effects, 1) << "the pickup effect from the pool";
    Seconds(0.7);
    EXPECT_EQ(Pref("LootBoxNum"), 5);
    EXPECT_FALSE(boxRef1 || boxRef2) << "loot boxes are destroyed";
    EXPECT_EQ(Pref("PlayAgainCoinNum"), 3);
    EXPECT_EQ(Pref("PlayAgainTakeNum"), 3) << "the mission counter takes the new stock";
    EXPECT_FALSE(coinRef);
    EXPECT_EQ(SoundsStarted("PickPlayAgain"), 1);
    EXPECT_EQ(Find("Canvas/InGameStuff/PlayAgainCoins")->GetComponent<eng::Text>()->text, "3");
}

// Once refused for want of play-again coins, the continue stays refused for the rest of the
// run, even when a pickup then covers the price.
TEST_F(PowerUpsTest, AContinueRefusedForWantOfCoinsStaysRefusedAfterAPickup) {
    SetPref("PlayAgainCoinNum", 0);
    Run();
    game::GameManager::Instance->GameOver();
    Frames(1);
    eng::Button* button = Find("Canvas/ContinueMenu/Continue")->GetComponent<eng::Button>();
    EXPECT_FALSE(button->interactable);
    game::GameManager::Instance->SecondChanceReward();  // a watched ad
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::Gameplay; }, 300));
    Ahead<game::PlayAgainCoin>("PlayAgainCoin", 3);
    Seconds(0.5);
    ASSERT_EQ(Pref("PlayAgainCoinNum"), 1);
    game::GameManager::Instance->GameOver();
    Frames(1);
    EXPECT_EQ(Find("Canvas/ContinueMenu/Stock")->GetComponent<eng::Text>()->text, "1");
    EXPECT_FALSE(button->interactable);
}

// The tiles' pickups are these components, on both maps.
TEST_F(PowerUpsTest, TheTilesCarryEveryPickup) {
    for (MapKind map : {MapKind::Road, MapKind::Train}) {
        SCOPED_TRACE(static_cast<int>(map));
        int counts[6] = {};
        for (int kind = 0; kind < 7; ++kind) {
            std::vector<eng::Transform*> stack{&BuildTile(map, kind, 0).transform()};
            while (!stack.empty()) {
                eng::GameObject& g = stack.back()->gameObject();
                stack.pop_back();
                for (eng::Transform* c : g.transform().children()) stack.push_back(c);
                counts[0] += g.GetComponent<game::Magnet>() ? 1 : 0;
                counts[1] += g.GetComponent<game::Glider>() ? 1 : 0;
                counts[2] += g.GetComponent<game::ScoreMultiplier>() ? 1 : 0;
                counts[3] += g.GetComponent<game::Gem>() ? 1 : 0;
                counts[4] += g.GetComponent<game::LootBox>() ? 1 : 0;
                counts[5] += g.GetComponent<game::PlayAgainCoin>() ? 1 : 0;
            }
        }
        EXPECT_GT(counts[0], 0);
        EXPECT_EQ(counts[1], counts[0]) << "each power-up spot can show any of the three";
        EXPECT_EQ(counts[2], counts[0]);
        EXPECT_GT(counts[3], counts[4]) << "gems lie on their own too";
        EXPECT_GT(counts[4], 0);
        EXPECT_EQ(counts[5], counts[4]) << "each rare spot can show any of its items";
    }
}

}  // namespace
}  // namespace content
