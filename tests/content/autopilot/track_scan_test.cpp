// The autopilot's track scan keeps what it worked out from one frame to the next: whatever the
// scene does in between, it must see exactly what a scan that kept nothing sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/autopilot/track_scan.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"
#include "game/pickups/coin_by_me.h"
#include "game/pickups/magnet.h"
#include "game/track/object_pool_v2.h"
#include "game/track/obstacle.h"
#include "game/track/tile_manager.h"

namespace {

using content::RunnerState;
using content::TrackScan;
using eng::GameObject;
using eng::Vector3;

// A hand-built stretch of track is changed step by step, and after each step a scanner that has
// lived since the start is compared with one made on the spot. The fixture supplies the tile, its
// barrier, coins and magnet, and the pool group, while Seen turns a scan into sorted text so that
// two scans compare as strings. The changes add up: a step starts from the scene its predecessors
// left, so moving, adding or removing one alters what the later ones test.
GameObject& Child(GameObject& parent, const std::string& name, Vector3 local) {
    auto& g = GameObject::Create(name);
    g.transform().SetParent(&parent.transform(), false);
    g.transform().SetLocalPosition(local);
    return g;
}

// Every value of what the scan saw, bit for bit, sorted (a tile lists its objects in the order its
// first scan found them, and a scan that kept nothing may find them in another).
std::string Seen(const TrackScan& scan) {
    std::vector<std::string> lines;
    char line[160];
    for (const content::Hazard& h : scan.hazards()) {
        // The %a format writes a float's exact binary value in hexadecimal, so two positions that
        // differ in the last bit give different text. A rounded decimal format could hide such a
        // difference.
        std::snprintf(line, sizeof line, "hazard %a..%a lanes %u kind %d %a..%a%s\n", h.s0, h.s1, h.lanes,
                      static_cast<int>(h.kind), h.bottom, h.top, h.moving ? " moving" : "");
        lines.push_back(line);
    }
    for (const content::CoinSpot& c : scan.coins()) {
        std::snprintf(line, sizeof line, "coin %a lane %d y %a\n", c.s, c.lane, c.y);
        lines.push_back(line);
    }
    // Sorting keeps duplicates, so a hazard or coin reported twice by one scan still makes the
    // texts differ.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines) out += l;
    return out;
}

// A tile with a barrier, a coin row and a power-up; a coin pool group beside it.
class TrackScanTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    RunnerState runner;
    GameObject* tile = nullptr;
    GameObject* row = nullptr;  // the coins' parent on the tile
    // The middle coin of the row. The pointer dangles once the change that collects this coin has
    // run, so a change added after that one must not use it.
    GameObject* coin = nullptr;
    eng::BoxCollider* barrier = nullptr;
    game::ObjectPoolV2* pool = nullptr;

    void SetUp() override {
        auto& streamer = GameObject::Create("TileManager").AddComponent<game::TileManager>();
        tile = &GameObject::Create("Tile");
        tile->transform().SetLocalPosition({0, 0, 10});
        streamer.activeTiles = {tile};

        auto& wall = Child(*tile, "Barrier", {0, 0, 12});
        barrier = &wall.AddComponent<eng::BoxCollider>();
        barrier->isTrigger = true;
        barrier->size = {2, 1, 1};
        // Half the height of 1 puts the box from 0 to 1, standing on the ground.
        barrier->center = {0, 0.5f, 0};
        wall.AddComponent<game::Obstacle>();

        row = &Child(*tile, "Coins", {2.5f, 0, 4});
        for (int i = 0; i < 3; ++i) {
            // With the row at 4 on a tile at z = 10, the coins stand at z = 14, 16 and 18; the one
            // at 16 is remembered for the changes.
            auto& c = Child(*row, "Coin", {0, 0.9f, 2.0f * i});
            c.AddComponent<eng::SphereCollider>().isTrigger = true;
            c.AddComponent<game::CoinByMe>();
            if (i == 1) coin = &c;
        }
        auto& magnet = Child(*tile, "Magnet", {-2.5f, 1, 20});
        magnet.AddComponent<game::Magnet>();
        Child(magnet, "Model", {});

        pool = &GameObject::Create("Coin pool").AddComponent<game::ObjectPoolV2>();
        game::ObjectPoolV2::instance = pool;
        pool->objectPool.emplace_back(Group({0, 0, 30}, 0));
    }

    // The coins lie 2 apart, starting firstCoin past the group's own place: Group({0, 0, 22}, 1)
    // puts them at z = 23 and 25. They are bare children, without the collider and the CoinByMe
    // that the row's coins carry.
    GameObject& Group(Vector3 at, float firstCoin) {
        auto& group = GameObject::Create("Coin group");
        group.transform().SetLocalPosition(at);
        for (int i = 0; i < 2; ++i) Child(group, "Coin", {0, 0.9f, firstCoin + 2.0f * i});
        return group;
    }
};

TEST_F(TrackScanTest, WhatItKeptIsExactlyWhatAFreshScanSeesWhateverTheSceneDoes) {
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool shows = true;  // changes what is seen
    };
    const std::vector<Change> changes{
        {"nothing", [] {}, false},
        {"the runner comes on", [&] { runner.z += 3.25f; }},
        {"the tile is placed further on",
         [&] {
             tile->transform().SetPosition({0, 0, 40});
         }},
        {"the world shifts back",
         [&] {
             // The tile has no parent, so local and world position are the same for it: this
             // brings its row from z = 44 back to 8.5.
             tile->transform().SetLocalPosition({0, 0, 4.5f});
         }},
        {"the tile turns half round",
         [&] { tile->transform().SetLocalRotation(eng::Quaternion::Euler(0, 180, 0)); }},
        {"the tile turns back", [&] { tile->transform().SetLocalRotation(eng::Quaternion::identity()); }},
        {"the coin row moves over",
         [&] {
             row->transform().SetLocalPosition({0, 0, 4});
         }},
        {"a coin is drawn towards the runner",
         [&] {
             // The coin moves while its parent stays put. With the tile at 4.5 and the row at 4 it
             // goes from z = 10.5 to 9, so a check of the row's transform alone would miss it.
             coin->transform().SetLocalPosition({-1, 0.5f, 0.5f});
         }},
        {"the coin goes to another parent where it is",
         [&] { coin->transform().SetParent(&tile->transform(), true); }, false},
        {"and moves there",
         [&] {
             // The position now counts from the tile, not the row: z = 4.5 + 9 = 13.5. Results
             // still tied to the old parent would put the coin elsewhere.
             coin->transform().SetLocalPosition({2.5f, 0.9f, 9});
         }},
        {"the barrier grows",
         [&] {
             barrier->size = {6, 1, 3};
         }},
        {"the barrier turns",
         [&] { barrier->transform().SetLocalRotation(eng::Quaternion::Euler(0, 90, 0)); }},
        {"the barrier's centre moves up",
         [&] {
             // At a height of 1 the box now reaches from 1.3 to 2.3, leaving a gap beneath it.
             barrier->center = {0, 1.8f, 0};
         }},
        {"the barrier is scaled",
         [&] {
             // After the quarter turn the box's own x axis runs along the track, so halving x
             // shortens the barrier from 6 to 3 in the running direction, not across the lanes.
             barrier->transform().SetLocalScale({0.5f, 1, 1});
         }},
        {"the runner rolls, smaller", [&] { runner.radius = 0.3f; }},
        {"the pool group is placed again",
         [&] {
             pool->objectPool[0]->transform().SetPosition({0, 0, 18});
         }},
        {"a coin of the group is collected",
         [&] { engine.DestroyImmediate(pool->objectPool[0]->transform().GetChild(0).gameObject()); }},
        {"the group is replaced, maybe at the same address",
         [&] {
             // The old group has to be destroyed first, since that is what lets the new one land
             // at its address. A scanner that knew groups by address alone would then go on
             // reporting the old coins.
             engine.DestroyImmediate(*pool->objectPool[0]);
             pool->objectPool[0] = Group({0, 0, 22}, 1);
         }},
        {"the coin is collected", [&] { engine.DestroyImmediate(*coin); }},
        {"the tile goes out of use", [&] { tile->SetActive(false); }},
        {"it comes back", [&] { tile->SetActive(true); }},
        {"the lanes widen", [&] { runner.laneSpacing = 4; }},
    };
    // Made once, outside the loop, and filled by a scan before the first change, so that it has
    // earlier results to carry into the steps.
    TrackScan kept;
    ASSERT_TRUE(kept.Scan(runner));
    ASSERT_FALSE(kept.hazards().empty());
    // Three coins in the row and two in the group make five, so the magnet has to account for at
    // least four more.
    ASSERT_GE(kept.coins().size(), 4u + 3u + 2u) << "the coins, the power-up's worth and the group";
    std::string before = Seen(kept);
    for (const Change& change : changes) {
        change.apply();
        TrackScan fresh;
        ASSERT_TRUE(kept.Scan(runner)) << change.what;
        ASSERT_TRUE(fresh.Scan(runner)) << change.what;
        std::string now = Seen(fresh);
        EXPECT_EQ(Seen(kept), now) << "after " << change.what;
        // Agreement with the fresh scan proves little if the step altered nothing. Requiring a
        // different text from the step before shows that stale results would have been caught.
        if (change.shows) {
            EXPECT_NE(now, before) << change.what << " changed nothing seen: it tests nothing";
        }
        before = now;
    }
}

}  // namespace
