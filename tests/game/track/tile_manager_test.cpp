// The streamer's layout and exchange rules, the floating origin, and the four variant streamers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/track/floating_origin.h"
#include "game/track/tile.h"
#include "game/track/tile_manager.h"
#include "game/track/tile_manager_by_me.h"
#include "game/track/tile_manager_new.h"
#include "game/track/tile_manager_updated.h"
#include "game/track/tile_manager_v2.h"
#include "tests/game/track/track_support.h"

namespace track_test {
namespace {

// Moves an object along z only.
void ZTo(eng::Transform& t, float z) {
    eng::Vector3 p = t.localPosition();
    p.z = z;
    t.SetLocalPosition(p);
}

class TileManagerTest : public TrackTest {
protected:
    // Seven kinds in three instances each at k, k + 14, k + 21; the gap 7..13 stays empty.
    void Build(int kinds = 7) {
        engine.BeginBuild();
        player = &MakePlayer();
        tiles.assign(28, nullptr);
        for (int k = 0; k < kinds; ++k)
            for (int offset : {0, 14, 21})
                tiles[k + offset] = &MakeTile("kind" + std::to_string(k) + "+" + std::to_string(offset));
        auto& holder = eng::GameObject::Create("TileManager");
        streamer = &holder.AddComponent<game::TileManager>();
        streamer->tilePrefabs = tiles;
        streamer->totalNumOfTiles = kinds;
        engine.EndBuild();
        engine.Frame(1.0 / 60);  // Start
    }
    // Works because the offsets 14 and 21 are multiples of 7: entry 24 gives 24 % 7 = 3. A tile
    // that is not in the list would come out as 28 % 7 = 0, so pass only tiles from the list.
    int KindOf(const eng::GameObject* tile) const {
        auto it = std::find(tiles.begin(), tiles.end(), tile);
        return static_cast<int>(it - tiles.begin()) % 7;
    }
    // Keeps the order of activeTiles, from the oldest tile to the newest.
    std::vector<float> ActiveZ() const {
        std::vector<float> z;
        for (auto* t : streamer->activeTiles) z.push_back(t->transform().position().z);
        return z;
    }
    void RunnerTo(float z) { ZTo(player->transform(), z); }

    eng::GameObject* player = nullptr;
    std::vector<eng::GameObject*> tiles;
    game::TileManager* streamer = nullptr;
};

TEST_F(TileManagerTest, StartTilesLieAtZeroThirtySixtyAndTheFirstIsKindZero) {
    Build();
    EXPECT_EQ(ActiveZ(), (std::vector<float>{0, 30, 60}));
    EXPECT_EQ(streamer->activeTiles.front(), tiles[0]);
    // zSpawn is where the next tile goes: three tiles of 30 units end at 90.
    EXPECT_FLOAT_EQ(streamer->zSpawn, 90);
    EXPECT_EQ(streamer->playerTransform, &player->transform());
    int active = 0;
    // The gap entries are null and have to be tested before they are asked for their state.
    for (auto* t : tiles) active += t && t->activeSelf();
    EXPECT_EQ(active, 3);  // every other instance stays free
}

TEST_F(TileManagerTest, ExchangesAtExactlyFortyPastTheOldestTile) {
    Build();
    RunnerTo(39.99f);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ActiveZ(), (std::vector<float>{0, 30, 60}));
    RunnerTo(40);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ActiveZ(), (std::vector<float>{30, 60, 90}));
    EXPECT_FALSE(tiles[0]->activeSelf());  // the oldest is freed
    // The oldest tile is now the one at 30, so the next exchange is due at 30 + 40 = 70.
    RunnerTo(69.9f);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ActiveZ().front(), 30);
    RunnerTo(70);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ActiveZ(), (std::vector<float>{60, 90, 120}));
}

TEST_F(TileManagerTest, AtMostOneExchangePerFrameHoweverFarTheRunnerWent) {
    Build();
    RunnerTo(1000);
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Frame(1.0 / 60);
        // From 90 the place moves on by one tile length per frame: 120 after the first frame, 240
        // after the fifth. The runner at 1000 is past the limit in all five.
        EXPECT_FLOAT_EQ(streamer->zSpawn, 90 + 30 * frame);
        EXPECT_EQ(streamer->activeTiles.size(), 3u);
    }
}

TEST_F(TileManagerTest, NoTwoExchangedKindsInARowAreAlikeAndEveryKindComes) {
    // Seeded before Build, because the start tiles are drawn in the frame that Build runs.
    eng::Random::InitState(7);
    Build();
    std::set<int> seen;
    int previous = KindOf(streamer->activeTiles.back());
    for (int i = 0; i < 400; ++i) {
        // The oldest of three tiles lies 90 behind zSpawn, and an exchange is due 40 past it,
        // which is zSpawn - 50. Each pass therefore causes exactly one exchange.
        RunnerTo(streamer->zSpawn - 50);
        engine.Frame(1.0 / 60);
        int kind = KindOf(streamer->activeTiles.back());
        EXPECT_NE(kind, previous) << "exchange " << i;
        // previousIndex holds the kind from 0 to 6, also when the second or third instance was
        // placed.
        EXPECT_EQ(kind, streamer->previousIndex);
        previous = kind;
        seen.insert(kind);
        ASSERT_EQ(streamer->activeTiles.size(), 3u);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(TileManagerTest, ABusyKindIsServedByItsSecondThenItsThirdInstance) {
    Build();
    // Some start tiles are drawn at random and could hold instances of kind 3. They are switched
    // off as well as taken off the list, so that all three are free.
    for (auto* t : streamer->activeTiles) t->SetActive(false);
    streamer->activeTiles.clear();
    streamer->SpawnTile(3);
    streamer->SpawnTile(3);
    streamer->SpawnTile(3);
    ASSERT_EQ(streamer->activeTiles.size(), 3u);
    EXPECT_EQ(streamer->activeTiles[0], tiles[3]);
    EXPECT_EQ(streamer->activeTiles[1], tiles[17]);
    EXPECT_EQ(streamer->activeTiles[2], tiles[24]);
    EXPECT_EQ(streamer->previousIndex, 3);  // the kind, not the entry used
    streamer->DeleteTile();                 // frees the first instance: it serves again
    streamer->SpawnTile(3);
    EXPECT_EQ(streamer->activeTiles.back(), tiles[3]);
    for (int i = 7; i < 14; ++i) EXPECT_EQ(tiles[i], nullptr);  // never touched
}

TEST_F(TileManagerTest, AfterTheWorldShiftTheNextTilesJoinAtSixty) {
    Build();
    // Stands in for the world shift: only the place of the next tile is changed. The three start
    // tiles stay in the list, so the new ones are at index 3 and 4.
    streamer->zSpawn = 60;
    streamer->SpawnTile(1);
    streamer->SpawnTile(2);
    EXPECT_FLOAT_EQ(streamer->activeTiles[3]->transform().position().z, 60);
    EXPECT_FLOAT_EQ(streamer->activeTiles[4]->transform().position().z, 90);
    EXPECT_FLOAT_EQ(streamer->zSpawn, 120);
}

TEST_F(TileManagerTest, AListWithoutTheKindIsReportedOnceAndNothingMoves) {
    Build(3);
    // Raising the count alone makes kind 4 a valid number whose entries 4, 18 and 25 are all null.
    streamer->totalNumOfTiles = 5;  // kinds 3 and 4 have no instances
    float before = streamer->zSpawn;
    streamer->SpawnTile(4);
    streamer->SpawnTile(4);
    EXPECT_FLOAT_EQ(streamer->zSpawn, before);
    // Two failed calls leave one line in the log, and zSpawn stays as it was.
    EXPECT_EQ(engine.log().Count("TileManager: tilePrefabs has no instance for tile kind 4 (28 entries)"), 1);
}

// --- floating origin ---------------------------------------------------------------------------

class FloatingOriginTest : public TrackTest {
protected:
    // Sets up one object for each rule of the shift: a root on layer 9, its child on the same
    // layer, a root on another layer and an inactive root. The carrier is itself a root on layer 9
    // and so moves with the world. No frame is run here, because the tests choose the length of
    // their first one.
    void Build(eng::Vector3 carrierAt) {
        engine.BeginBuild();
        carrier = &eng::GameObject::Create("Carrier");
        carrier->layer = 9;
        carrier->transform().SetLocalPosition(carrierAt);
        origin = &carrier->AddComponent<game::FloatingOrigin>();
        world = &eng::GameObject::Create("World");
        world->layer = 9;
        world->transform().SetLocalPosition({1, 2, 50});
        child = &eng::GameObject::Create("Child");
        child->layer = 9;
        child->transform().SetParent(&world->transform(), false);
        child->transform().SetLocalPosition({0, 0, 5});
        other = &eng::GameObject::Create("Other layer");
        other->transform().SetLocalPosition({0, 0, 50});
        parked = &eng::GameObject::Create("Inactive world");
        parked->layer = 9;
        parked->transform().SetLocalPosition({0, 0, 70});
        parked->SetActive(false);
        auto& holder = eng::GameObject::Create("TileManager");
        streamer = &holder.AddComponent<game::TileManager>();
        // With no start tiles, zSpawn keeps the 180 set below until a shift changes it.
        streamer->numberOfTiles = 0;
        streamer->zSpawn = 180;
        engine.EndBuild();
    }
    eng::GameObject *carrier = nullptr, *world = nullptr, *child = nullptr, *other = nullptr,
                    *parked = nullptr;
    game::FloatingOrigin* origin = nullptr;
    game::TileManager* streamer = nullptr;
};

TEST_F(FloatingOriginTest, ShiftsAtNinetyUnitsWithTheDefaultThreshold) {
    Build({0, 1, 89.9f});
    engine.Frame(0.02);
    EXPECT_FLOAT_EQ(carrier->transform().position().z, 89.9f);
    EXPECT_FLOAT_EQ(streamer->zSpawn, 180);
    // The distance takes x and z together: 54 and 72 give the square root of 2916 + 5184, which is
    // 90. The shift along z is then 72 + 10 = 82, which leaves the carrier at -10, and x returns
    // to 0.
    carrier->transform().SetLocalPosition({54, 1, 72});  // 90 in the ground plane
    engine.Frame(0.02);
    EXPECT_FLOAT_EQ(carrier->transform().position().x, 0);
    EXPECT_FLOAT_EQ(carrier->transform().position().y, 1);  // height never changes
    EXPECT_FLOAT_EQ(carrier->transform().position().z, -10);
    EXPECT_FLOAT_EQ(streamer->zSpawn, 180 - 82) << "the next tile's place moved with the world";
}

TEST_F(FloatingOriginTest, MovesOnlyRootObjectsOnLayerNineActiveOrNot) {
    Build({0, 0, 110});
    // The carrier at 110 is already far enough for a threshold of 120. The world moves back by 110
    // + 10 = 120.
    origin->threshold = 120;
    engine.Frame(0.02);
    EXPECT_FLOAT_EQ(world->transform().position().z, 50 - 120);
    EXPECT_FLOAT_EQ(world->transform().position().x, 1);
    EXPECT_FLOAT_EQ(world->transform().position().y, 2);
    // The child is on layer 9 too. If it were moved by itself as well as by its root, it would be
    // shifted twice, and its local z would no longer be 5.
    EXPECT_FLOAT_EQ(child->transform().position().z, 55 - 120);  // carried by its root
    EXPECT_FLOAT_EQ(child->transform().localPosition().z, 5);
    EXPECT_FLOAT_EQ(parked->transform().position().z, 70 - 120);
    // This object kept its default layer, so the shift leaves it at 50.
    EXPECT_FLOAT_EQ(other->transform().position().z, 50);
    EXPECT_FLOAT_EQ(streamer->zSpawn, 60);
}

TEST_F(FloatingOriginTest, ChecksEveryPhysicsStepNotEveryFrame) {
    Build({0, 0, 95});
    engine.Frame(0.01);  // no fixed step yet
    EXPECT_FLOAT_EQ(carrier->transform().position().z, 95);
    // The two frames of 0.01 s add up to one fixed step of 0.02 s, and the check runs in that
    // step.
    engine.Frame(0.01);
    EXPECT_FLOAT_EQ(carrier->transform().position().z, -10);
}

// --- variant streamers ------------------------------------------------------------------------

TEST_F(TrackTest, TileManagerV2WalksItsListInOrderFreeingBeforePlacing) {
    engine.BeginBuild();
    auto& player = MakePlayer();
    std::vector<eng::GameObject*> list;
    // Six entries for five active tiles leave one free for the first exchange.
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
    engine.Frame(1.0 / 60);
    EXPECT_EQ(LogCount("TileSpwauned"), 0);
    // Now 135.5 - 135 = 0.5 is greater than 0, and the exchange takes place.
    ZTo(player.transform(), 135.5f);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(LogCount("TileSpwauned"), 1);
    EXPECT_FALSE(list[0]->activeSelf());
    EXPECT_EQ(v2.activeTiles.back(), list[5]);
    EXPECT_EQ(v2.currentTileIndex, 0);  // wraps after the last entry
    // With all six in the row, the next exchange frees entry 1 and places entry 0 again.
    ZTo(player.transform(), 400);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(v2.activeTiles.back(), list[0]);
    // Entry 5 went to 1000 in the first exchange, so the next place is one tile length of 200
    // further on.
    EXPECT_FLOAT_EQ(list[0]->transform().position().z, 1200);
}

// A template tile that counts its copies.
eng::Prefab CountingTemplate(const std::string& name, int* made) {
    return [name, made]() -> eng::GameObject& {
        ++*made;
        auto& g = eng::GameObject::Create(name);
        g.layer = 9;
        return g;
    };
}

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
    // Tiles are laid along the holder's own forward, 30 apart, so the third lies at x = 60. The
    // exchange below still depends on the runner's z.
    EXPECT_NEAR(byMe.activeTiles[2]->transform().position().x, 60, 1e-4);
    EXPECT_NEAR(byMe.activeTiles[2]->transform().position().z, 0, 1e-4);
    EXPECT_EQ(byMe.activeTiles[2]->transform().rotation(), holder.transform().rotation());
    int exchanges = 0;
    for (int i = 0; i < 300; ++i) {
        // Five tiles of 30 units make the row 150 long, so zSpawn - 150 is where the oldest
        // begins. The margin past it is 35, and the extra 0.5 is needed because the comparison is
        // strict.
        ZTo(player.transform(), byMe.zSpawn - 150 + 35.5f);  // just past the strict margin
        eng::GameObject* oldest = byMe.activeTiles.front();
        // The plain pointer may not be followed after the frame; this reference tells whether the
        // object still exists.
        eng::Ref<eng::GameObject> oldestRef(oldest);
        engine.Frame(1.0 / 60);
        ++exchanges;
        EXPECT_FALSE(oldestRef);  // destroyed at the end of the frame
        EXPECT_NE(byMe.activeTiles.back()->name, "kind0");
    }
    // The five start tiles are copies, and each exchange makes one more, which gives 305 in the
    // end.
    EXPECT_EQ(made, 5 + exchanges);
}

TEST_F(TrackTest, TileManagerUpdatedDrawsKindZeroOnlyWhenItComesTwice) {
    int made = 0;
    std::vector<int> counts(3, 0);
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        eng::Random::InitState(seed);
        engine.BeginBuild();
        auto& player = MakePlayer();
        auto& holder = eng::GameObject::Create("TileManagerUpdated");
        auto& upd = holder.AddComponent<game::TileManagerUpdated>();
        for (int k = 0; k < 3; ++k) upd.tilePrefabs.push_back(CountingTemplate(std::to_string(k), &made));
        engine.EndBuild();
        engine.Frame(1.0 / 60);
        // The test never sets this count; it matches the length of the template list.
        EXPECT_EQ(upd.totalNumOfTiles, 3);
        EXPECT_EQ(upd.activeTiles.front()->name, "0");
        for (int i = 0; i < 600; ++i) {
            // Half a unit past the strict margin of 145, so each frame exchanges one tile.
            ZTo(player.transform(), upd.zSpawn - 1000 + 145.5f);
            engine.Frame(1.0 / 60);
            // The templates are named by their kind number, so the name of the newest tile gives
            // the counter to raise.
            ++counts[std::stoi(upd.activeTiles.back()->name)];
            EXPECT_EQ(upd.activeTiles.size(), 5u);
        }
        // Otherwise this streamer and its runner would still be in the world during the frames of
        // the next seed.
        eng::DestroyImmediate(holder);
        eng::DestroyImmediate(player);
    }
    // Kind 0 comes with probability 1/9, the others 4/9 each.
    EXPECT_NEAR(counts[0] / 1800.0, 1.0 / 9, 0.03);
    // Kind 0 needs two draws of 1/3 in a row, which is 1/9; the remaining 8/9 is split evenly. The
    // 1800 draws are 600 for each of the three seeds.
    EXPECT_NEAR(counts[1] / 1800.0, 4.0 / 9, 0.04);
}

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

    // Called by hand while the runner is far behind, so no placement of the streamer's own gets
    // between the steps.
    tmNew.SpawnTile(1);
    EXPECT_EQ(tmNew.previousIndex, 1);
    EXPECT_FLOAT_EQ(tmNew.zSpawn, 200);
    tmNew.SpawnTile(1);  // already active: moved to zSpawn, nothing else changes
    EXPECT_EQ(LogCount("Tile is active: 1"), 1);
    EXPECT_FLOAT_EQ(list[1]->transform().position().z, 200);
    EXPECT_FLOAT_EQ(tmNew.zSpawn, 200);
    EXPECT_EQ(tmNew.activeTiles.size(), 1u);
    // The message is logged for each call, also for one that only moves an active tile.
    EXPECT_EQ(LogCount("Spawn tile"), 2);

    ZTo(player.transform(), 0);  // 0 - 110 > 200 - 1000: one placement per frame
    // The condition still holds with zSpawn at 400, since -110 is greater than 400 - 1000, so a
    // spawn is logged in all 20 frames.
    for (int frame = 1; frame <= 20; ++frame) {
        engine.Frame(1.0 / 60);
        EXPECT_EQ(LogCount("Spawn tile"), 2 + frame);
    }
    EXPECT_TRUE(list[0]->activeSelf());
    EXPECT_EQ(tmNew.activeTiles.size(), 2u);
    // zSpawn grows only when an inactive tile is switched on. That happened once for each of the
    // two tiles, 2 * 200 = 400, and the other calls just moved one.
    EXPECT_FLOAT_EQ(tmNew.zSpawn, 400);
}

}  // namespace
}  // namespace track_test
