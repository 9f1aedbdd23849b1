// The four older streamers: each one's own rule for copying, moving and freeing tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/track/older/tile_manager_by_me.h"
#include "game/track/older/tile_manager_new.h"
#include "game/track/older/tile_manager_updated.h"
#include "game/track/older/tile_manager_v2.h"
#include "game/track/tile.h"
#include "tests/game/track/track_support.h"

namespace track_test {
namespace {

// Moves an object along z only.
void ZTo(eng::Transform& t, float z) {
    // Position is read as a copy and written back whole, so x and y stay as they were.
    eng::Vector3 p = t.localPosition();
    p.z = z;
    t.SetLocalPosition(p);
}

// Five of six tiles are placed in list order, 200 apart. Each exchange then frees the oldest tile
// before it places the next list entry, and the index wraps at the end.
TEST_F(TrackTest, TileManagerV2WalksItsListInOrderFreeingBeforePlacing) {
    engine.BeginBuild();
    auto& player = MakePlayer();
    std::vector<eng::GameObject*> list;
    for (int i = 0; i < 6; ++i) list.push_back(&MakeTile("t" + std::to_string(i)));
    auto& holder = eng::GameObject::Create("TileManagerV2");
    auto& v2 = holder.AddComponent<game::TileManagerV2>();
    v2.tiles = list;
    engine.EndBuild();
    engine.Frame(1.0 / 60);
    ASSERT_EQ(v2.activeTiles.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(v2.activeTiles[i], list[i]);
        EXPECT_FLOAT_EQ(list[i]->transform().position().z, 200.0f * i);
    }
    EXPECT_EQ(v2.currentTileIndex, 5);
    // z - 135 > 1000 - 1000 is strict.
    ZTo(player.transform(), 135);
    // At exactly 135 both sides are 0, so nothing may happen; 135.5 gives 0.5 > 0 and one
    // exchange.
    engine.Frame(1.0 / 60);
    // The five tiles placed at the start are not logged, so this count covers exchanges only.
    EXPECT_EQ(LogCount("TileSpwauned"), 0);
    ZTo(player.transform(), 135.5f);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(LogCount("TileSpwauned"), 1);
    EXPECT_FALSE(list[0]->activeSelf());
    EXPECT_EQ(v2.activeTiles.back(), list[5]);
    EXPECT_EQ(v2.currentTileIndex, 0);  // wraps after the last entry
    // With all six in the row, the next exchange frees entry 1 and places entry 0 again.
    ZTo(player.transform(), 400);
    // The next free place is now 1200, so 400 - 135 = 265 passes 1200 - 1000 = 200. Afterwards the
    // limit is 400, so only one exchange can follow.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(v2.activeTiles.back(), list[0]);
    EXPECT_FLOAT_EQ(list[0]->transform().position().z, 1200);
}

// A template tile that counts its copies.
eng::Prefab CountingTemplate(const std::string& name, int* made) {
    // The counter is captured as a pointer, so it must outlive each prefab that uses it. The
    // object's name records its kind for the checks.
    return [name, made]() -> eng::GameObject& {
        ++*made;
        auto& g = eng::GameObject::Create(name);
        g.layer = 9;
        return g;
    };
}

// Tiles are copied from templates and destroyed once passed, so the number of copies grows with
// every exchange.
TEST_F(TrackTest, TileManagerByMeCopiesAheadDestroysBehindAndNeverRedrawsKindZero) {
    eng::Random::InitState(3);
    int made = 0;
    engine.BeginBuild();
    auto& player = MakePlayer();
    auto& holder = eng::GameObject::Create("TileManagerByMe");
    holder.transform().SetLocalRotation(eng::Quaternion::Euler(0, 90, 0));  // forward is world +x
    auto& byMe = holder.AddComponent<game::TileManagerByMe>();
    for (int k = 0; k < 5; ++k)
        byMe.tilePrefabs.push_back(CountingTemplate("kind" + std::to_string(k), &made));
    engine.EndBuild();
    engine.Frame(1.0 / 60);
    ASSERT_EQ(byMe.activeTiles.size(), 5u);
    EXPECT_EQ(byMe.activeTiles[0]->name, "kind0");
    // Tiles are 30 long and lie along the holder's forward direction, so the third one starts at 2
    // * 30 = 60 on x, not on z.
    EXPECT_NEAR(byMe.activeTiles[2]->transform().position().x, 60, 1e-4);
    EXPECT_NEAR(byMe.activeTiles[2]->transform().position().z, 0, 1e-4);
    EXPECT_EQ(byMe.activeTiles[2]->transform().rotation(), holder.transform().rotation());
    int exchanges = 0;
    for (int i = 0; i < 300; ++i) {
        // Five tiles of 30 make the 150. The margin is 35, so 35.5 triggers an exchange in each
        // pass.
        ZTo(player.transform(), byMe.zSpawn - 150 + 35.5f);  // just past the strict margin
        eng::GameObject* oldest = byMe.activeTiles.front();
        // The raw pointer dangles once the tile is destroyed; the Ref can still be asked and then
        // reads as false.
        eng::Ref<eng::GameObject> oldestRef(oldest);
        engine.Frame(1.0 / 60);
        ++exchanges;
        EXPECT_FALSE(oldestRef);  // destroyed at the end of the frame
        EXPECT_NE(byMe.activeTiles.back()->name, "kind0");
    }
    // One new copy per exchange, 305 in all, so no tile is reused.
    EXPECT_EQ(made, 5 + exchanges);
}

// A drawn kind 0 is drawn once more and then kept. It therefore needs two hits, 1/3 * 1/3 = 1/9,
// while each other kind gets 1/3 + 1/3 * 1/3 = 4/9.
TEST_F(TrackTest, TileManagerUpdatedDrawsKindZeroOnlyWhenItComesTwice) {
    int made = 0;
    std::vector<int> counts(3, 0);
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        // Fixed seeds make the draws repeatable, so the tolerances below cannot fail by chance
        // from run to run.
        eng::Random::InitState(seed);
        engine.BeginBuild();
        auto& player = MakePlayer();
        auto& holder = eng::GameObject::Create("TileManagerUpdated");
        auto& upd = holder.AddComponent<game::TileManagerUpdated>();
        for (int k = 0; k < 3; ++k) upd.tilePrefabs.push_back(CountingTemplate(std::to_string(k), &made));
        engine.EndBuild();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(upd.totalNumOfTiles, 3);
        EXPECT_EQ(upd.activeTiles.front()->name, "0");
        for (int i = 0; i < 600; ++i) {
            // Half a unit past the margin of 145, so each frame makes one exchange: 600 per seed,
            // 1800 in all.
            ZTo(player.transform(), upd.zSpawn - 1000 + 145.5f);
            engine.Frame(1.0 / 60);
            ++counts[std::stoi(upd.activeTiles.back()->name)];
            EXPECT_EQ(upd.activeTiles.size(), 5u);
        }
        // Both go before the next seed, so the next streamer does not share the scene with an old
        // player or manager.
        eng::DestroyImmediate(holder);
        eng::DestroyImmediate(player);
    }
    // Kind 0 comes with probability 1/9, the others 4/9 each.
    EXPECT_NEAR(counts[0] / 1800.0, 1.0 / 9, 0.03);
    EXPECT_NEAR(counts[1] / 1800.0, 4.0 / 9, 0.04);
}

// Tiles here are never freed. Placing an inactive tile activates it and advances zSpawn by 200;
// asking for an active one only moves it to zSpawn.
TEST_F(TrackTest, TileManagerNewNeverRemovesAndMovesAnActiveTileInstead) {
    engine.BeginBuild();
    auto& player = MakePlayer();
    ZTo(player.transform(), -10000);  // stands still far behind: nothing placed
    std::vector<eng::GameObject*> list;
    for (int i = 0; i < 2; ++i) list.push_back(&MakeTile("n" + std::to_string(i)));
    auto& holder = eng::GameObject::Create("TileManagerNew");
    auto& tmNew = holder.AddComponent<game::TileManagerNew>();
    tmNew.tilePrefabs = list;
    tmNew.totalNumOfTiles = 2;
    engine.EndBuild();
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(tmNew.activeTiles.empty());
    EXPECT_EQ(LogCount("Spawn tile"), 0);

    tmNew.SpawnTile(1);
    // Called directly while the player is too far back to cause a placement, so every change
    // checked here comes from this call.
    EXPECT_EQ(tmNew.previousIndex, 1);
    EXPECT_FLOAT_EQ(tmNew.zSpawn, 200);
    tmNew.SpawnTile(1);  // already active: moved to zSpawn, nothing else changes
    EXPECT_EQ(LogCount("Tile is active: 1"), 1);
    EXPECT_FLOAT_EQ(list[1]->transform().position().z, 200);
    EXPECT_FLOAT_EQ(tmNew.zSpawn, 200);
    EXPECT_EQ(tmNew.activeTiles.size(), 1u);
    // Both calls log this line, including the one that only moved the tile.
    EXPECT_EQ(LogCount("Spawn tile"), 2);

    ZTo(player.transform(), 0);  // 0 - 110 > 200 - 1000: one placement per frame
    for (int frame = 1; frame <= 20; ++frame) {
        engine.Frame(1.0 / 60);
        // With both tiles active zSpawn stops at 400, and -110 > 400 - 1000 stays true, so a call
        // follows in every frame without the row growing.
        EXPECT_EQ(LogCount("Spawn tile"), 2 + frame);
    }
    EXPECT_TRUE(list[0]->activeSelf());
    EXPECT_EQ(tmNew.activeTiles.size(), 2u);
    EXPECT_FLOAT_EQ(tmNew.zSpawn, 400);
}

}  // namespace
}  // namespace track_test
