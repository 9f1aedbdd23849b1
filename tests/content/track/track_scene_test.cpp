// The run scenes' track: the catalogue laid out as the streamer expects it, and a ground that
// stays whole under the runner through many world shifts.
#include <gtest/gtest.h>

#include "content/scenes/run_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "game/run/game_state_manager.h"
#include "game/track/floating_origin.h"
#include "game/track/object_pool.h"
#include "game/track/object_pool_v2.h"
#include "game/track/obstacle.h"
#include "game/track/tile.h"
#include "game/track/tile_manager.h"
#include "tests/content/track/track_run_support.h"

namespace {

// Builds the scene without playing it; a test that needs a frame runs it itself. GoogleTest makes
// a new fixture for each test, so no engine is carried over from one to the next.
class TrackSceneTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // Comes before loading, so that game state left by an earlier test does not reach the new
        // scene.
        game::GameStateManager::ResetToProcessStart();
        content::RegisterScenes(engine);
        engine.LoadSceneNow(GetParam());
    }
    void TearDown() override { game::GameStateManager::ResetToProcessStart(); }
    // As a member it is built before `SetUp` and destroyed after `TearDown`, so it still exists
    // while the game state is reset there.
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
};

// Pins the index layout that `LimitKinds` relies on: kind plus instance offset. Seven kinds in
// three instances make 21 tiles in 28 slots, because one block of seven is empty.
TEST_P(TrackSceneTest, SevenKindsInThreeInstancesEachAtTheirPlacesAllInactiveOnLayerNine) {
    auto* streamer = eng::FindObjectOfType<game::TileManager>();
    ASSERT_NE(streamer, nullptr);
    EXPECT_EQ(streamer->totalNumOfTiles, 7);
    EXPECT_EQ(streamer->numberOfTiles, 3);
    EXPECT_FLOAT_EQ(streamer->tileLength, 30);
    ASSERT_EQ(streamer->tilePrefabs.size(), 28u);
    // Slots 0 to 6, 14 to 20 and 21 to 27 hold the instances. `i % 7` leads back to the first one:
    // slot 23 is compared with slot 2, by the part of the name before the dot.
    for (int i = 0; i < 28; ++i) {
        eng::GameObject* tile = streamer->tilePrefabs[i];
        // The second block has to stay null; a tile placed here would fail the test.
        if (i >= 7 && i < 14) {
            EXPECT_EQ(tile, nullptr) << i;
            continue;
        }
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_FALSE(tile->activeSelf()) << tile->name;
        EXPECT_EQ(tile->layer, 9);
        // A tile is the root of its hierarchy, which is how `DescribeCrash` gets from an obstacle
        // to the tile's name.
        EXPECT_EQ(tile->transform().parent(), nullptr);
        // The kind's name is the same in all three instances.
        EXPECT_EQ(tile->name.substr(0, tile->name.find('.')),
                  streamer->tilePrefabs[i % 7]->name.substr(0, streamer->tilePrefabs[i % 7]->name.find('.')));
    }
}

TEST_P(TrackSceneTest, EachTileHasAGroundAndListsEveryObstacleItCarries) {
    auto* streamer = eng::FindObjectOfType<game::TileManager>();
    for (eng::GameObject* tile : streamer->tilePrefabs) {
        if (!tile) continue;
        auto* contents = tile->GetComponent<game::Tile>();
        ASSERT_NE(contents, nullptr) << tile->name;
        int grounds = 0, obstacles = 0;
        // Walks the whole hierarchy with a stack instead of recursion, starting with the tile
        // itself, so obstacles nested at any depth are found.
        std::vector<eng::GameObject*> stack{tile};
        while (!stack.empty()) {
            eng::GameObject* g = stack.back();
            stack.pop_back();
            for (eng::Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
            if (g->tag == "Ground") {
                ++grounds;
                EXPECT_EQ(g->layer, content::kGroundLayer);
                auto* box = g->GetComponent<eng::BoxCollider>();
                ASSERT_NE(box, nullptr);
                EXPECT_FALSE(box->isTrigger);
                // A little longer than the tile, so the seams a shift leaves stay covered.
                EXPECT_GT(box->size.z, 30.5f);
            } else if (g != tile) {
                // The tile's root is exempt because it is on layer 9 itself, as the test above
                // demands.
                EXPECT_NE(g->layer, 9) << g->name << " would count as ground";
            }
            if (g->GetComponent<game::Obstacle>()) {
                ++obstacles;
                EXPECT_EQ(g->tag, "Obstacle") << g->name;
                auto* c = g->GetComponent<eng::Collider>();
                ASSERT_NE(c, nullptr) << g->name;
                // The opposite of the ground: obstacles report contact rather than block, so both
                // flags matter.
                EXPECT_TRUE(c->isTrigger) << g->name;
                // Compares identity, not names, as several obstacles may share a name.
                bool listed = std::any_of(contents->obstacles.begin(), contents->obstacles.end(),
                                          [&](const eng::Ref<eng::GameObject>& o) { return o.get() == g; });
                EXPECT_TRUE(listed) << g->name << " of " << tile->name;
            }
        }
        EXPECT_EQ(grounds, 1) << tile->name;
        // Together with the check that each obstacle is listed, equal counts rule out leftover or
        // doubled entries: five obstacles and six entries fail.
        EXPECT_EQ(static_cast<int>(contents->obstacles.size()), obstacles) << tile->name;
    }
}

TEST_P(TrackSceneTest, ThePoolsAreFilledBeforeTheStartTilesTakeFromThem) {
    // The start tiles are laid by this frame, so the pools and the active tiles are looked at only
    // after it.
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(game::ObjectPoolV2::instance);
    ASSERT_TRUE(game::ObjectPool::instance);
    // A lower bound, unlike the exact count on the next line, so this pool may hold more.
    EXPECT_GE(game::ObjectPoolV2::instance->objectPool.size(), 12u);
    EXPECT_EQ(game::ObjectPool::instance->pooledObjects.size(), 15u);
    for (const auto& g : game::ObjectPoolV2::instance->objectPool) EXPECT_EQ(g->layer, 9);
    auto* streamer = eng::FindObjectOfType<game::TileManager>();
    std::vector<float> z;
    for (auto* t : streamer->activeTiles) z.push_back(t->transform().position().z);
    // Compared unsorted, so `activeTiles` must also hold the tiles nearest first: three tiles of
    // length 30 start at 0, 30 and 60.
    EXPECT_EQ(z, (std::vector<float>{0, 30, 60}));
}

INSTANTIATE_TEST_SUITE_P(BothMaps, TrackSceneTest, ::testing::Values("SceneRoad", "SceneTrain"),
                         [](const auto& test) { return test.param; });

// Played for three minutes: at every frame the ground from under the runner on ahead is one unbroken
// stretch at height 0, every tile stays centred on the lanes, and the world is shifted many times.
class GroundTest : public ::testing::TestWithParam<std::string> {};

// Needs no fixture of its own, since `PlayWithAutopilot` sets up and clears the process state. The
// lambda only counts faults, so one bad stretch gives a single message instead of thousands.
TEST_P(GroundTest, TheGroundStaysWholeUnderTheRunnerThroughManyShifts) {
    int gaps = 0, offCentre = 0, checked = 0;
    std::string firstGap;
    track_run::RunReport r = track_run::PlayWithAutopilot(GetParam(), 5, 180, [&](eng::Engine& engine) {
        eng::GameObject* runner = engine.FindWithTag("Player");
        if (!runner) return;
        eng::Vector3 p = runner->transform().position();
        std::vector<eng::Collider::Bounds> ground;
        for (eng::GameObject* g : engine.FindGameObjectsWithTag("Ground"))
            if (auto* c = g->GetComponent<eng::Collider>()) ground.push_back(c->WorldBounds());
        // The single pass below works only in order of start: once a piece begins beyond
        // `covered`, no later one can close the hole.
        std::sort(ground.begin(), ground.end(),
                  [](const auto& a, const auto& b) { return a.min.z < b.min.z; });
        // Walk the stretch from under the runner's back to 40 ahead.
        float covered = p.z - 0.45f;
        // With the runner at 10, `covered` starts at 9.55; grounds from -0.5 to 30.5 and 29.5 to
        // 60.5 carry it to 60.5, past the 50 needed. If the second began at 31, it would stop at
        // 30.5 and count as a gap.
        for (const auto& b : ground) {
            if (b.min.x > p.x || b.max.x < p.x) continue;
            EXPECT_FLOAT_EQ(b.max.y, 0);
            // The maximum keeps a piece that ends behind the runner from pulling `covered` back.
            if (b.min.z <= covered) covered = std::max(covered, b.max.z);
        }
        ++checked;
        if (covered < p.z + 40) {
            // Has to come before the increment, as a count of zero marks the first gap.
            if (!gaps) firstGap = "at z " + std::to_string(covered) + ", runner at " + std::to_string(p.z);
            ++gaps;
        }
        auto* streamer = eng::FindObjectOfType<game::TileManager>();
        for (eng::GameObject* t : streamer->activeTiles) offCentre += t->transform().position().x != 0;
    });
    // A crash ends the run early, which would leave the rest of the track unchecked.
    EXPECT_EQ(r.crashes, 0) << r.crash;
    // Three minutes at 60 frames a second are 10800 frames, so nearly all of them must have been
    // checked.
    EXPECT_GT(checked, 10000);
    EXPECT_EQ(gaps, 0) << firstGap;
    EXPECT_EQ(offCentre, 0);
    // At 14 units a second, 180 seconds cover 2520 units, about 21 shifts of 120, so this bound
    // has little to spare.
    EXPECT_GE(r.shifts, 20);
    // Slightly more than one shift's length: a shift that came late would let the runner get past
    // it.
    EXPECT_LT(r.farthest, 130);
}

INSTANTIATE_TEST_SUITE_P(BothMaps, GroundTest, ::testing::Values("SceneRoad", "SceneTrain"),
                         [](const auto& test) { return test.param; });

}  // namespace
