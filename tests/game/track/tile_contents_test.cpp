// What a tile shows and restores, the holders' chances, and the two pools.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/track/coin_spawner.h"
#include "game/track/object_pool.h"
#include "game/track/object_pool_v2.h"
#include "game/track/obstacle_holder.h"
#include "game/track/pooled_object.h"
#include "game/track/power_up_enable.h"
#include "game/track/rare_item_holder.h"
#include "game/track/tile.h"
#include "game/track/tile_manager.h"
#include "tests/game/track/track_support.h"

namespace track_test {
namespace {

// Each holder kind, many seeds: how often each alternative shows.
struct HolderOdds {
    // The string does two jobs: the test body compares it to pick the component to add, and the
    // suite uses it as the test's name. A spelling that matches none of the three branches adds no
    // holder.
    std::string holder;
    // Four entries that sum to 1, because a trial ends in exactly one slot.
    std::vector<double> expected;  // per alternative, then "none shown"
};
// GoogleTest finds this by argument-dependent lookup, so a parameter prints as the holder's name
// and not as raw bytes.
void PrintTo(const HolderOdds& o, std::ostream* os) {
    *os << o.holder;
}

class HolderOddsTest : public TrackTest, public ::testing::WithParamInterface<HolderOdds> {};

TEST_P(HolderOddsTest, ShowsItsAlternativesWithTheirChances) {
    const HolderOdds& odds = GetParam();
    // The spread of a share near 1/3 is about sqrt(1/3 * 2/3 / 3000) = 0.009, so the tolerance of
    // 0.03 below is more than three times that.
    constexpr int kTrials = 3000;
    std::vector<int> shown(odds.expected.size(), 0);
    for (int trial = 0; trial < kTrials; ++trial) {
        // Seeds run from 1000 to 3999, one per trial, so a second run repeats the same draws and a
        // failure can be reproduced.
        eng::Random::InitState(1000 + trial);
        engine.BeginBuild();
        auto& spot = eng::GameObject::Create("spot");
        std::vector<eng::GameObject*> alts;
        for (int i = 0; i < 3; ++i) {
            alts.push_back(&eng::GameObject::Create("alt" + std::to_string(i)));
            alts.back()->transform().SetParent(&spot.transform(), false);
        }
        // The scene's own state: only the first alternative on.
        alts[1]->SetActive(false);
        alts[2]->SetActive(false);
        if (odds.holder == "ObstacleHolder") spot.AddComponent<game::ObstacleHolder>().obstacles = alts;
        if (odds.holder == "RareItemHolder") spot.AddComponent<game::RareItemHolder>().rareItems = alts;
        if (odds.holder == "PowerUpEnable") spot.AddComponent<game::PowerUpEnable>().powerUps = alts;
        engine.EndBuild();
        engine.Frame(1.0 / 60);
        // Slot 3 means "none shown" and stays selected unless the loop finds an active
        // alternative.
        int on = 0, which = 3;
        for (int i = 0; i < 3; ++i)
            if (alts[i]->activeSelf()) ++on, which = i;
        // With two alternatives on, the tally would count just the last one and hide the other, so
        // that case stops the test.
        ASSERT_LE(on, 1);
        ++shown[which];
        // The trials share one engine; removing the spot keeps old ones from piling up in it.
        eng::DestroyImmediate(spot);
    }
    // For a chance of 1/18 about 167 of 3000 trials are expected, and 0.03 lets the count be off
    // by 90.
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_NEAR(shown[i] / double(kTrials), odds.expected[i], 0.03)
            << odds.holder << " alternative " << i;
}

// For rare items, three times 1/18 plus 5/6 makes 1. PowerUpEnable draws anew in 1/3 of the trials
// and picks one of three, which gives 1/9 each; the first adds the 2/3 in which the scene's state
// stays, 7/9 in total. The lambda turns the holder's name into the test's suffix, so names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Holders, HolderOddsTest,
    ::testing::Values(HolderOdds{"ObstacleHolder", {1.0 / 3, 1.0 / 3, 1.0 / 3, 0}},
                      HolderOdds{"RareItemHolder", {1.0 / 18, 1.0 / 18, 1.0 / 18, 5.0 / 6}},
                      // Two in three keep the scene's state (the first on); the rest draw anew.
                      HolderOdds{"PowerUpEnable", {2.0 / 3 + 1.0 / 9, 1.0 / 9, 1.0 / 9, 0}}),
    [](const auto& test) { return test.param.holder; });

// A tile streamed out and back shows the same choice, with a crash-removed obstacle back on.
TEST_F(TrackTest, AReturningTileKeepsItsChoiceAndRestoresWhatWasRemoved) {
    engine.BeginBuild();
    MakePlayer();
    auto& tile = MakeTile("tile");
    auto* contents = tile.GetComponent<game::Tile>();
    auto& spot = eng::GameObject::Create("spot");
    spot.transform().SetParent(&tile.transform(), false);
    auto& holder = spot.AddComponent<game::ObstacleHolder>();
    std::vector<eng::GameObject*> pieces;
    for (int i = 0; i < 3; ++i) {
        // An alternative is a group; its tagged piece is what a crash switches off.
        auto& group = eng::GameObject::Create("group" + std::to_string(i));
        group.transform().SetParent(&spot.transform(), false);
        // Holder and tile work on different levels: the holder chooses among the groups, while the
        // tile switches the tagged pieces back on. Restoring the pieces therefore leaves the
        // choice alone.
        holder.obstacles.push_back(&group);
        pieces.push_back(&MakeChild(group, "piece" + std::to_string(i), "Obstacle"));
        contents->obstacles.emplace_back(pieces.back());
    }
    auto& gem = MakeChild(tile, "gem");
    contents->gemContainers.emplace_back(gem);
    auto& powerUps = eng::GameObject::Create("power-ups");
    powerUps.transform().SetParent(&tile.transform(), false);
    contents->powerUpHolders.emplace_back(powerUps);
    // The streamer expects kind k at k, k + 14 and k + 21. Just kind 0 exists here, and the tile
    // under test takes its first place so that it is the one served.
    std::vector<eng::GameObject*> tiles(28, nullptr);
    for (int i : {0, 14, 21}) tiles[i] = i == 0 ? &tile : &MakeTile("spare" + std::to_string(i));
    auto& streamerObject = eng::GameObject::Create("TileManager");
    auto& streamer = streamerObject.AddComponent<game::TileManager>();
    streamer.tilePrefabs = tiles;
    // With a single start tile, DeleteTile below takes away the tile under test itself.
    streamer.numberOfTiles = 1;
    streamer.totalNumOfTiles = 1;
    engine.EndBuild();
    engine.Frame(1.0 / 60);

    // An alternative counts when both its group and its piece are on, so it drops out whether the
    // holder hid the group or a crash hid the piece.
    auto visible = [&] {
        std::vector<int> on;
        for (int i = 0; i < 3; ++i)
            if (pieces[i]->activeInHierarchy()) on.push_back(i);
        return on;
    };
    std::vector<int> chosen = visible();
    ASSERT_EQ(chosen.size(), 1u);
    pieces[chosen[0]]->SetActive(false);  // removed by a crash
    gem.SetActive(false);                 // collected
    powerUps.SetActive(false);

    // This frees the tile, so SpawnTile(0) finds kind 0's first instance inactive and takes it
    // again.
    streamer.DeleteTile();
    streamer.SpawnTile(0);
    EXPECT_EQ(streamer.activeTiles.back(), &tile);
    EXPECT_EQ(visible(), chosen);
    EXPECT_TRUE(gem.activeSelf());
    EXPECT_TRUE(powerUps.activeSelf());
}

TEST_F(TrackTest, ADestroyedEntryOfATileIsSkipped) {
    engine.BeginBuild();
    auto& tile = MakeTile("tile");
    auto* contents = tile.GetComponent<game::Tile>();
    auto& gone = MakeChild(tile, "destroyed obstacle", "Obstacle");
    auto& kept = MakeChild(tile, "obstacle", "Obstacle");
    kept.SetActive(false);
    // The entry to be destroyed comes first, so the test also shows that the tile goes on to the
    // entry behind it.
    contents->obstacles = {&gone, &kept};
    engine.EndBuild();
    eng::DestroyImmediate(gone);
    // MakeTile returns an inactive tile, so this is a real change of state, and it is what makes
    // the tile restore its entries.
    tile.SetActive(true);
    EXPECT_TRUE(kept.activeSelf());
}

// --- pools ------------------------------------------------------------------------------------

eng::Prefab CoinGroup(int* made) {
    // The counter is captured by pointer and the returned function runs whenever the pool needs a
    // copy, so the int must outlive the pool's use of it.
    return [made]() -> eng::GameObject& {
        ++*made;
        auto& g = eng::GameObject::Create("coins");
        g.layer = 9;
        g.AddComponent<game::PooledObject>();
        return g;
    };
}

class CoinPoolTest : public TrackTest {
protected:
    void Build(int size) {
        engine.BeginBuild();
        auto& holder = eng::GameObject::Create("Coin pool");
        pool = &holder.AddComponent<game::ObjectPoolV2>();
        // Template and size must be in place when the pool fills itself, so both are set before
        // EndBuild.
        pool->templateObject = CoinGroup(&made);
        pool->poolSize = size;
        engine.EndBuild();
        engine.Frame(1.0 / 60);
    }
    int made = 0;
    game::ObjectPoolV2* pool = nullptr;
};

TEST_F(CoinPoolTest, FillsBeforeTheFirstFrameAndGrowsByOneWhenExhausted) {
    Build(3);
    ASSERT_EQ(pool->objectPool.size(), 3u);
    for (auto& e : pool->objectPool) EXPECT_FALSE(e->activeSelf());
    // The pool hands out the first inactive entry from the front and switches it on; if it stayed
    // off, the second call would return entry 0 again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool->GetObjectFromPool(), pool->objectPool[i].get());
    eng::GameObject* extra = pool->GetObjectFromPool();
    EXPECT_EQ(pool->objectPool.size(), 4u);
    EXPECT_EQ(extra, pool->objectPool.back().get());
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_EQ(made, 4);
    // Switching an object off is enough to return it: entry 1 is then the first inactive one, and
    // the pool does not grow.
    pool->objectPool[1]->SetActive(false);  // came back
    EXPECT_EQ(pool->GetObjectFromPool(), pool->objectPool[1].get());
    EXPECT_EQ(pool->objectPool.size(), 4u);
}

TEST_F(CoinPoolTest, ATakenObjectGoesBackInTheFirstFrameFiveSecondsOn) {
    Build(1);
    eng::GameObject* coins = pool->GetObjectFromPool();
    // 0.25 s frames: 20 of them make 5 s exactly; the object is off at the end of the 20th.
    Frames(19, 0.25);
    // 19 x 0.25 = 4.75 s. A quarter is exact in binary, so the sum reaches 5 without rounding.
    EXPECT_TRUE(coins->activeSelf());
    Frames(1, 0.25);
    EXPECT_FALSE(coins->activeSelf());
    // Taken again: the timer starts over.
    EXPECT_EQ(pool->GetObjectFromPool(), coins);
    EXPECT_FLOAT_EQ(coins->GetComponent<game::PooledObject>()->interactionTimer, 0);
    // These frames make 2.5 s, half the time allowed; a timer left at 5 s would switch the object
    // off at once.
    Frames(10, 0.25);
    EXPECT_TRUE(coins->activeSelf());
}

TEST_F(CoinPoolTest, TheFirstPoolKeepsTheSlotAndADestroyedCopyIsNeverHandedOut) {
    Build(2);
    auto& second = eng::GameObject::Create("Second pool").AddComponent<game::ObjectPoolV2>();
    EXPECT_EQ(game::ObjectPoolV2::instance.get(), pool);
    EXPECT_NE(game::ObjectPoolV2::instance.get(), &second);
    eng::DestroyImmediate(*pool->objectPool[0]);
    // Entry 0 still has its place in the list but no live object, so the search has to pass over
    // it.
    EXPECT_EQ(pool->GetObjectFromPool(), pool->objectPool[1].get());
}

// Collected coins are destroyed; a group that lost some comes back as a whole new copy, in its
// place in the pool, and a whole one is handed out as it is.
TEST_F(CoinPoolTest, AGroupThatLostCoinsComesBackFull) {
    engine.BeginBuild();
    pool = &eng::GameObject::Create("Coin pool").AddComponent<game::ObjectPoolV2>();
    pool->templateObject = [this]() -> eng::GameObject& {
        ++made;
        auto& g = eng::GameObject::Create("coins");
        g.AddComponent<game::PooledObject>();
        for (int i = 0; i < 3; ++i)
            eng::GameObject::Create("coin").transform().SetParent(&g.transform(), false);
        return g;
    };
    pool->poolSize = 2;
    engine.EndBuild();
    engine.Frame(1.0 / 60);
    eng::GameObject* group = pool->GetObjectFromPool();
    // The reference turns false once its object is destroyed, which a raw pointer could not show.
    eng::Ref<eng::GameObject> collected(group);
    eng::Destroy(group->transform().GetChild(0).gameObject());  // a coin picked up
    // Destroy is carried out by the frame, so the group lacks its coin from here on.
    engine.Frame(1.0 / 60);
    group->SetActive(false);

    eng::GameObject* whole = pool->objectPool[1].get();
    eng::GameObject* again = pool->GetObjectFromPool();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, group);
    EXPECT_EQ(again, pool->objectPool[0].get()) << "the new copy takes the old one's place";
    EXPECT_EQ(again->transform().childCount(), 3);
    EXPECT_TRUE(again->activeSelf());
    // Two copies from the first fill and one replacement.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool->GetObjectFromPool(), whole) << "a whole one is handed out as it is";
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool->objectPool.size(), 2u);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(collected) << "the emptied copy is gone";
}

TEST_F(CoinPoolTest, ASpawnerPlacesAPoolObjectEachTimeItComesIntoUse) {
    Build(2);
    auto& tile = MakeTile("tile");
    auto& spawnPoint = eng::GameObject::Create("spawner");
    spawnPoint.transform().SetParent(&tile.transform(), false);
    spawnPoint.transform().SetLocalPosition({2.5f, 0, 12});
    spawnPoint.AddComponent<game::CoinSpawner>();
    // The tile is moved while still inactive, because the spawner places its object on activation:
    // 300 + 12 = 312.
    tile.transform().SetLocalPosition({0, 0, 300});
    tile.SetActive(true);
    eng::GameObject* first = pool->objectPool[0].get();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), (eng::Vector3{2.5f, 0, 312}));
    // The first object is still in use, so the second activation has to take entry 1.
    tile.SetActive(false);
    tile.SetActive(true);
    EXPECT_TRUE(pool->objectPool[1]->activeSelf());
}

TEST_F(TrackTest, TheEffectPoolHandsOutOnlyInactiveCopiesAndDoesNotGrow) {
    int made = 0;
    engine.BeginBuild();
    auto& holder = eng::GameObject::Create("Effect pool");
    auto& pool = holder.AddComponent<game::ObjectPool>();
    pool.objectToPool = [&made]() -> eng::GameObject& {
        ++made;
        auto& g = eng::GameObject::Create("sparkle");
        g.transform().SetLocalRotation(eng::Quaternion::Euler(90, 0, 0));
        return g;
    };
    engine.EndBuild();
    engine.Frame(1.0 / 60);
    ASSERT_EQ(pool.pooledObjects.size(), 15u);
    EXPECT_EQ(pool.pooledObjects[4]->transform().rotation(), eng::Quaternion::Euler(90, 0, 0));
    for (int i = 0; i < 15; ++i) {
        eng::GameObject* fx = pool.GetPooledObject();
        ASSERT_EQ(fx, pool.pooledObjects[i].get());
        EXPECT_FALSE(fx->activeSelf());  // the caller switches it on
        fx->SetActive(true);
    }
    // With all 15 in use the answer is null, so a caller must check for it.
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    EXPECT_EQ(made, 15);
    // The newest pool always takes the slot.
    auto& newer = eng::GameObject::Create("Effect pool 2").AddComponent<game::ObjectPool>();
    // This is the opposite of ObjectPoolV2, where the first pool keeps the slot.
    EXPECT_EQ(game::ObjectPool::instance.get(), &newer);
}

}  // namespace
}  // namespace track_test
