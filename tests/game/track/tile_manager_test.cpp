// The streamer's layout and exchange rules, and the floating origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/track/floating_origin.h"
#include "game/track/tile.h"
#include "game/track/tile_manager.h"
#include "tests/game/track/track_support.h"

namespace track_test {
namespace {

// Moves an object along z only.
void MoveZTo(eng::Transform& t, float z) {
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
        // The highest entry is kind 6's third instance, 6 + 21 = 27, which makes 28 entries; those
        // not filled stay null.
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
    // The offsets 14 and 21 are multiples of 7, so the remainder gives the kind: entries 17 and 24
    // both give 3. The tile must be in the list, since the end position, 28, would read as kind 0.
    int KindOf(const eng::GameObject* tile) const {
        auto it = std::find(tiles.begin(), tiles.end(), tile);
        return static_cast<int>(it - tiles.begin()) % 7;
    }
    // The values follow the order of activeTiles, oldest first, so an expected list also checks
    // which tile left.
    std::vector<float> ActiveZ() const {
        std::vector<float> z;
        for (auto* t : streamer->activeTiles) z.push_back(t->transform().position().z);
        return z;
    }
    void RunnerTo(float z) { MoveZTo(player->transform(), z); }

    eng::GameObject* player = nullptr;
    std::vector<eng::GameObject*> tiles;
    game::TileManager* streamer = nullptr;
};

TEST_F(TileManagerTest, StartTilesLieAtZeroThirtySixtyAndTheFirstIsKindZero) {
    Build();
    EXPECT_EQ(ActiveZ(), (std::vector<float>{0, 30, 60}));
    EXPECT_EQ(streamer->activeTiles.front(), tiles[0]);
    // 3 x 30 = 90: zSpawn is where the next tile goes, not where the last one lies.
    EXPECT_FLOAT_EQ(streamer->zSpawn, 90);
    EXPECT_EQ(streamer->playerTransform, &player->transform());
    int active = 0;
    // The null check comes first because entries 7 to 13 are empty.
    for (auto* t : tiles) active += t && t->activeSelf();
    EXPECT_EQ(active, 3);  // every other instance stays free
}

TEST_F(TileManagerTest, ExchangesAtExactlyFortyPastTheOldestTile) {
    Build();
    // The oldest tile lies at 0, so the exchange is due at 0 + 40; just short of that nothing may
    // change.
    RunnerTo(39.99f);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ActiveZ(), (std::vector<float>{0, 30, 60}));
    RunnerTo(40);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ActiveZ(), (std::vector<float>{30, 60, 90}));
    EXPECT_FALSE(tiles[0]->activeSelf());  // the oldest is freed
    // The tile at 30 is now the oldest, which moves the limit to 30 + 40 = 70.
    RunnerTo(69.9f);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ActiveZ().front(), 30);
    RunnerTo(70);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ActiveZ(), (std::vector<float>{60, 90, 120}));
}

TEST_F(TileManagerTest, AtMostOneExchangePerFrameHoweverFarTheRunnerWent) {
    Build();
    // This stays beyond the limit for the whole test: after five exchanges the oldest tile is at
    // 150, so an exchange is due in each of the five frames.
    RunnerTo(1000);
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(streamer->zSpawn, 90 + 30 * frame);
        EXPECT_EQ(streamer->activeTiles.size(), 3u);
    }
}

TEST_F(TileManagerTest, NoTwoExchangedKindsInARowAreAlikeAndEveryKindComes) {
    // Seeded before Build, so that draws made while the start tiles are laid are repeatable too.
    eng::Random::InitState(7);
    Build();
    std::set<int> seen;
    // The last start tile counts as the predecessor of the first exchanged one.
    int previous = KindOf(streamer->activeTiles.back());
    for (int i = 0; i < 400; ++i) {
        // The oldest of three tiles lies 90 before zSpawn and is exchanged 40 past its place, so
        // zSpawn - 50 is exactly the limit: 90 - 50 = 40 the first time. Each pass thus makes one
        // exchange.
        RunnerTo(streamer->zSpawn - 50);
        engine.Frame(1.0 / 60);
        int kind = KindOf(streamer->activeTiles.back());
        EXPECT_NE(kind, previous) << "exchange " << i;
        EXPECT_EQ(kind, streamer->previousIndex);
        previous = kind;
        seen.insert(kind);
        ASSERT_EQ(streamer->activeTiles.size(), 3u);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(TileManagerTest, ABusyKindIsServedByItsSecondThenItsThirdInstance) {
    Build();
    // An instance is free when it is inactive, so clearing the list alone would leave the start
    // tiles busy.
    for (auto* t : streamer->activeTiles) t->SetActive(false);
    streamer->activeTiles.clear();
    streamer->SpawnTile(3);
    streamer->SpawnTile(3);
    streamer->SpawnTile(3);
    ASSERT_EQ(streamer->activeTiles.size(), 3u);
    // The search order is 3, then 3 + 14 = 17, then 3 + 21 = 24.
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
    // Sets by hand what the floating origin does to zSpawn; in the layer nine test below it goes
    // from 180 to 60.
    streamer->zSpawn = 60;
    streamer->SpawnTile(1);
    streamer->SpawnTile(2);
    // The new tiles have indices 3 and 4 because the three start tiles are still in front of them.
    EXPECT_FLOAT_EQ(streamer->activeTiles[3]->transform().position().z, 60);
    EXPECT_FLOAT_EQ(streamer->activeTiles[4]->transform().position().z, 90);
    EXPECT_FLOAT_EQ(streamer->zSpawn, 120);
}

TEST_F(TileManagerTest, AListWithoutTheKindIsReportedOnceAndNothingMoves) {
    // This fills entries 0 to 2, 14 to 16 and 21 to 23, so kind 4's places 4, 18 and 25 are null.
    Build(3);
    streamer->totalNumOfTiles = 5;  // kinds 3 and 4 have no instances
    float before = streamer->zSpawn;
    streamer->SpawnTile(4);
    streamer->SpawnTile(4);
    EXPECT_FLOAT_EQ(streamer->zSpawn, before);
    EXPECT_EQ(engine.log().Count("TileManager: tilePrefabs has no instance for tile kind 4 (28 entries)"), 1);
}

// --- floating origin ---------------------------------------------------------------------------

class FloatingOriginTest : public TrackTest {
protected:
    // No frame is run here, so a test can still change the threshold before the first check.
    void Build(eng::Vector3 carrierAt) {
        engine.BeginBuild();
        carrier = &eng::GameObject::Create("Carrier");
        // The carrier is on the shifted layer itself, so it moves back together with the world.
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
        // No start tiles are laid: this streamer has no tile list, and zSpawn keeps the 180 set
        // below.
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
    // A frame of 0.02 s holds one physics step, which is where the check runs.
    engine.Frame(0.02);
    EXPECT_FLOAT_EQ(carrier->transform().position().z, 89.9f);
    EXPECT_FLOAT_EQ(streamer->zSpawn, 180);
    // sqrt(54 * 54 + 72 * 72) = sqrt(8100) = 90, just enough. The shift along z is the carrier's z
    // plus 10, here 82, which leaves it at 72 - 82 = -10.
    carrier->transform().SetLocalPosition({54, 1, 72});  // 90 in the ground plane
    engine.Frame(0.02);
    EXPECT_FLOAT_EQ(carrier->transform().position().x, 0);
    EXPECT_FLOAT_EQ(carrier->transform().position().y, 1);  // height never changes
    EXPECT_FLOAT_EQ(carrier->transform().position().z, -10);
    EXPECT_FLOAT_EQ(streamer->zSpawn, 180 - 82) << "the next tile's place moved with the world";
}

TEST_F(FloatingOriginTest, MovesOnlyRootObjectsOnLayerNineActiveOrNot) {
    Build({0, 0, 110});
    // At this threshold a distance of 110 is already enough, and the shift is 110 + 10 = 120.
    origin->threshold = 120;
    engine.Frame(0.02);
    EXPECT_FLOAT_EQ(world->transform().position().z, 50 - 120);
    EXPECT_FLOAT_EQ(world->transform().position().x, 1);
    EXPECT_FLOAT_EQ(world->transform().position().y, 2);
    // 50 + 5 - 120 = -65. The child is on layer 9 as well; shifted in its own right too, it would
    // end at -185.
    EXPECT_FLOAT_EQ(child->transform().position().z, 55 - 120);  // carried by its root
    EXPECT_FLOAT_EQ(child->transform().localPosition().z, 5);
    EXPECT_FLOAT_EQ(parked->transform().position().z, 70 - 120);
    EXPECT_FLOAT_EQ(other->transform().position().z, 50);
    EXPECT_FLOAT_EQ(streamer->zSpawn, 60);
}

TEST_F(FloatingOriginTest, ChecksEveryPhysicsStepNotEveryFrame) {
    // 95 is past the limit of 90, so a check made per frame would shift in the first one.
    Build({0, 0, 95});
    engine.Frame(0.01);  // no fixed step yet
    EXPECT_FLOAT_EQ(carrier->transform().position().z, 95);
    // The second 0.01 s completes a physics step; the shift is 95 + 10 = 105.
    engine.Frame(0.01);
    EXPECT_FLOAT_EQ(carrier->transform().position().z, -10);
}

}  // namespace
}  // namespace track_test
