// Coins: collection by the pickup volume, the magnet's attraction, and the high rows of the glider.
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/pickups/coin_above.h"
#include "game/pickups/coin_by_me.h"
#include "game/pickups/coin_detector.h"
#include "game/pickups/coin_move_by_me.h"
#include "game/run/coin_counter.h"
#include "game/runner/player_controller_v2.h"
#include "tests/game/track/track_support.h"

namespace track_test {
namespace {

// Moves an object along z only.
void ZTo(eng::Transform& t, float z) {
    eng::Vector3 p = t.localPosition();
    p.z = z;
    t.SetLocalPosition(p);
}

// The runner carries three colliders with different effects on a coin: its own capsule does
// nothing, the bubble collects, and the magnet volume attracts. Tests pass them straight to
// OnTriggerEnter, so no overlap has to be staged.
class CoinTest : public TrackTest {
protected:
    void SetUp() override {
        MakeSounds({"PickUp"});
        engine.BeginBuild();
        counter = &eng::GameObject::Create("CoinCounter").AddComponent<game::CoinCounter>();
        runner = &MakePlayer({0, 0, 0});
        body = &runner->AddComponent<eng::CapsuleCollider>();
        bubble = MakeChild(*runner, "Player Bubble", "Player Bubble").GetComponent<eng::Collider>();
        auto& detectorParent = eng::GameObject::Create("Coin detector");
        // The tag is set on the parent, not on the child volume whose collider the tests hand to
        // the coin.
        detectorParent.tag = "Coin detector";
        detectorParent.transform().SetParent(&runner->transform(), false);
        magnet = MakeChild(detectorParent, "magnet volume").GetComponent<eng::Collider>();
        engine.EndBuild();
    }
    // Steps one frame before returning, so the coin's start-up is done and it can take a contact
    // at once. A coin made earlier in the same test lives through that frame too.
    game::CoinByMe& MakeCoin(eng::Vector3 at) {
        engine.BeginBuild();
        auto& coin = eng::GameObject::Create("Coin");
        coin.transform().SetLocalPosition(at);
        coin.AddComponent<eng::SphereCollider>().isTrigger = true;
        auto& c = coin.AddComponent<game::CoinByMe>();
        engine.EndBuild();
        engine.Frame(1.0 / 60);
        return c;
    }
    game::CoinCounter* counter = nullptr;
    eng::GameObject* runner = nullptr;
    eng::Collider *body = nullptr, *bubble = nullptr, *magnet = nullptr;
};

TEST_F(CoinTest, OnlyThePickupVolumeCollectsACoinWhichCountsOnceAndIsGone) {
    auto& coin = MakeCoin({0, 1, 10});
    // Becomes empty once the object is destroyed, so it can be asked after the plain reference to
    // the coin is no longer usable.
    eng::Ref<eng::GameObject> coinRef(coin.gameObject());
    coin.OnTriggerEnter(*body);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(coinRef);
    EXPECT_EQ(counter->coins, 0);
    coin.OnTriggerEnter(*bubble);
    // The object lasts until the frame ends, so a second contact can still reach it. It must add
    // neither a coin nor a sound.
    coin.OnTriggerEnter(*bubble);  // a second contact in the same step
    EXPECT_EQ(counter->coins, 1);
    EXPECT_EQ(Started("PickUp"), 1);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(coinRef);
}

TEST_F(CoinTest, TheMagnetSendsACoinFlyingAtItsSpeedWithoutOvershooting) {
    auto& coin = MakeCoin({0, 0, 10});
    // A second coin at the same distance but to the side, never touched by the magnet, shows that
    // the attraction belongs to the one coin and is not shared.
    auto& untouched = MakeCoin({2.5f, 0, 10});
    coin.OnTriggerEnter(*magnet);
    EXPECT_TRUE(coin.coinMove);
    EXPECT_EQ(counter->coins, 0);  // the magnet only attracts
    Frames(30);                    // 17 units per second for half a second
    EXPECT_NEAR(coin.transform().position().z, 10 - 8.5f, 1e-3);
    // 20 frames at 17 units per second cover about 5.7 units, while only 1.5 are left.
    Frames(20);  // would pass the runner: it stops on it
    EXPECT_EQ(coin.transform().position(), runner->transform().position());
    Frames(5);
    EXPECT_EQ(coin.transform().position(), runner->transform().position());
    EXPECT_EQ(untouched.transform().position(), (eng::Vector3{2.5f, 0, 10}));
}

TEST_F(CoinTest, AFlyingCoinRestsWhereItGotWhenItComesBack) {
    auto& coin = MakeCoin({0, 0, 10});
    coin.OnTriggerEnter(*magnet);
    Frames(30);
    coin.gameObject().SetActive(false);
    coin.gameObject().SetActive(true);
    EXPECT_FALSE(coin.coinMove);
    Frames(10);
    // Still at 10 - 8.5 = 1.5. Ten more frames of flight would cover about 2.8 units and bring it
    // to the runner, so the switch off and on has ended the flight.
    EXPECT_NEAR(coin.transform().position().z, 1.5f, 1e-3);
}

TEST_F(CoinTest, AnAlwaysAttractedCoinFliesWithoutTheMagnet) {
    engine.BeginBuild();
    auto& coin = eng::GameObject::Create("Coin");
    coin.transform().SetLocalPosition({0, 0, 17});
    auto& c = coin.AddComponent<game::CoinByMe>();
    auto& move = coin.AddComponent<game::CoinMoveByMe>();
    engine.EndBuild();
    Frames(31);  // the first frame runs the start-up steps, then a half-second of flight
    // The two components find each other at start-up; the test sets neither link.
    EXPECT_EQ(move.coinScript, &c);
    EXPECT_EQ(c.coinMoveScript, &move);
    // The flight runs without the flag that the magnet sets, so coinMove alone does not tell
    // whether a coin is moving.
    EXPECT_FALSE(c.coinMove);
    // 31 frames at 17/60 units each make about 8.78, which leaves the coin near z = 8.22.
    EXPECT_NEAR(coin.transform().position().z, 17 - 17 * 31 / 60.0f, 1e-3);
}

TEST_F(CoinTest, TheDetectorVolumeSwitchesItselfOffAfterOneSecond) {
    auto& volume = magnet->gameObject();
    volume.AddComponent<game::CoinDetector>();
    // 59 frames stop just short of one second and two more go just past it, so the check does not
    // hang on how the frame times add up at exactly 1 s.
    Frames(59);
    EXPECT_TRUE(volume.activeSelf());
    Frames(2);
    EXPECT_FALSE(volume.activeSelf());
}

TEST_F(CoinTest, HighCoinsShowWithinRangeDuringAFlightAndHideAfterIt) {
    auto& controller = runner->AddComponent<game::PlayerControllerV2>();
    // Makes a group at the given z with three hidden coins listed in its CoinAbove, so a visible
    // coin is one that the component switched on.
    auto row = [&](float z) -> game::CoinAbove& {
        auto& group = eng::GameObject::Create("High coins");
        group.transform().SetLocalPosition({0, 0, z});
        auto& above = group.AddComponent<game::CoinAbove>();
        for (int i = 0; i < 3; ++i) {
            auto& c = eng::GameObject::Create("high coin");
            c.transform().SetParent(&group.transform(), false);
            c.SetActive(false);
            above.coinsAbove.emplace_back(c);
        }
        above.coinHolder = &group;
        return above;
    };
    // The runner stands at z = 0, so these rows lie on either side of the range limit: 49 units
    // away is shown and 50 is not.
    auto& near = row(49);
    auto& far = row(50);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(near.controller, &controller);
    auto shown = [](game::CoinAbove& a) {
        int on = 0;
        // The reference is tested before use because a destroyed coin stays in the list as an
        // empty entry.
        for (auto& c : a.coinsAbove) on += c && c->activeSelf();
        return on;
    };
    controller.onGlider = true;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(shown(near), 3);
    EXPECT_EQ(shown(far), 0);
    // One unit forward brings the far row from 50 to 49 units away, the distance at which the near
    // row was shown.
    ZTo(runner->transform(), 1);  // in range now; stays on from here
    engine.Frame(1.0 / 60);
    EXPECT_EQ(shown(far), 3);
    // The middle coin is removed on purpose: hiding the row has to step over the gap and still
    // reach the coin behind it.
    eng::DestroyImmediate(*near.coinsAbove[1]);  // collected
    controller.onGlider = false;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(shown(near), 0);
    EXPECT_EQ(shown(far), 0);
}

}  // namespace
}  // namespace track_test
