// Obstacles, the vehicles and their triggers, and the enemy's shot.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/animator.h"
#include "engine/scene/particle_system.h"
#include "game/run/game_manager.h"
#include "game/run/game_state_manager.h"
#include "game/track/enemy.h"
#include "game/track/move_able_vehicle.h"
#include "game/track/move_able_vehicle1.h"
#include "game/track/obstacle.h"
#include "game/track/train_trigger.h"
#include "game/track/train_trigger1.h"
#include "game/track/trigger.h"
#include "tests/game/track/track_support.h"

namespace track_test {
namespace {

using game::GameState;
using game::GameStateManager;

TEST_F(TrackTest, OnlyTheRunnerTouchingAnObstacleCrashes) {
    engine.BeginBuild();
    eng::GameObject::Create("GameManager").AddComponent<game::GameManager>();
    auto& runner = MakePlayer();
    auto& body = runner.AddComponent<eng::CapsuleCollider>();
    auto& bubble = MakeChild(runner, "bubble", "Player Bubble");
    auto& coin = MakeChild(runner, "coin", "Coin");
    auto& barrier = eng::GameObject::Create("barrier");
    barrier.tag = "Obstacle";
    auto& obstacle = barrier.AddComponent<game::Obstacle>();
    engine.EndBuild();
    engine.Frame(1.0 / 60);

    // The handler is called directly, without physics. Bubble and coin hang below the runner, so
    // this also shows that the collider's own tag decides and not its parent's.
    obstacle.OnTriggerEnter(*bubble.GetComponent<eng::Collider>());
    obstacle.OnTriggerEnter(*coin.GetComponent<eng::Collider>());
    EXPECT_EQ(GameStateManager::Instance().CurrentGameState, GameState::Gameplay);
    // The capsule sits on the object tagged "Player" itself, and the crash shows as a change to
    // Paused.
    obstacle.OnTriggerEnter(body);
    EXPECT_EQ(GameStateManager::Instance().CurrentGameState, GameState::Paused);
}

// A vehicle and its trigger, the pair a tile carries.
template <class Mover, class Starter>
struct Traffic {
    // These are plain pointers to objects that live in the engine, valid until the object is
    // destroyed.
    eng::GameObject* vehicle;
    Mover* mover;
    Starter* trigger;
};

template <class Mover, class Starter>
Traffic<Mover, Starter> MakeTraffic(eng::Engine& engine, eng::Quaternion turn) {
    engine.BeginBuild();
    auto& vehicle = eng::GameObject::Create("vehicle");
    vehicle.transform().SetLocalPosition({2.5f, 0, 100});
    vehicle.transform().SetLocalRotation(turn);
    auto& mover = vehicle.AddComponent<Mover>();
    auto& zone = eng::GameObject::Create("trigger zone");
    zone.AddComponent<eng::BoxCollider>().isTrigger = true;
    auto& trigger = zone.AddComponent<Starter>();
    // Set before EndBuild, because the trigger gets its mover through this object and has to have
    // found it by the end of the first frame.
    trigger.train = &vehicle;
    engine.EndBuild();
    // Nothing has entered the zone yet, so this frame leaves the vehicle at z = 100.
    engine.Frame(1.0 / 60);
    return {&vehicle, &mover, &trigger};
}

TEST_F(TrackTest, AVehicleWaitsForTheRunnerThenDrivesBackwardsAlongItsOwnAxis) {
    MakeSounds({"CarHorn"});
    auto& runner = MakePlayer();
    auto& body = runner.AddComponent<eng::CapsuleCollider>();
    auto& stranger = MakeChild(runner, "stranger");
    auto t = MakeTraffic<game::MoveAbleVehicle, game::TrainTrigger>(engine, eng::Quaternion::identity());
    EXPECT_EQ(t.trigger->moveAbleVehicle, t.mover);
    // Half a second without a touch, which would be worth 10 units if the vehicle drove on its
    // own.
    Frames(30);
    EXPECT_FLOAT_EQ(t.vehicle->transform().position().z, 100);
    // An untagged collider enters first, to show that the tag starts the vehicle and not just any
    // touch.
    t.trigger->OnTriggerEnter(*stranger.GetComponent<eng::Collider>());
    EXPECT_FALSE(t.mover->isMoving);
    t.trigger->OnTriggerEnter(body);
    EXPECT_TRUE(t.mover->isMoving);
    Frames(30);  // half a second at 20 units per second
    // 100 - 20 x 0.5 = 90. The tolerance covers the rounding summed up over 30 frames.
    EXPECT_NEAR(t.vehicle->transform().position().z, 90, 1e-3);
    EXPECT_FLOAT_EQ(t.vehicle->transform().position().x, 2.5f);
}

TEST_F(TrackTest, ATurnedVehicleDrivesInItsTurnedDirection) {
    MakeSounds({"CarHorn"});
    auto& body = MakePlayer().AddComponent<eng::CapsuleCollider>();
    // Turned a quarter about y, the left-driving kind comes down the track towards the runner.
    auto t =
        MakeTraffic<game::MoveAbleVehicle1, game::TrainTrigger1>(engine, eng::Quaternion::Euler(0, -90, 0));
    t.trigger->OnTriggerEnter(body);
    Frames(60);
    // The turn takes the vehicle's own left, -x, onto the world's -z, so one second at 20 units
    // per second leads from 100 to 80.
    EXPECT_NEAR(t.vehicle->transform().position().z, 80, 1e-3);
    // Compared with a tolerance, as a turned direction can keep a tiny part along x.
    EXPECT_NEAR(t.vehicle->transform().position().x, 2.5f, 1e-3);
}

TEST_F(TrackTest, APausedRunFreezesADrivingVehicleWhichGoesOnFromTheSameSpot) {
    MakeSounds({"CarHorn"});
    auto& body = MakePlayer().AddComponent<eng::CapsuleCollider>();
    auto t = MakeTraffic<game::MoveAbleVehicle, game::TrainTrigger>(engine, eng::Quaternion::identity());
    t.trigger->OnTriggerEnter(body);
    // 15 frames are 0.25 s, so the vehicle has come 5 units and is in full motion when the pause
    // begins.
    Frames(15);
    float stoppedAt = t.vehicle->transform().position().z;
    GameStateManager::Instance().SetState(GameState::Paused);
    // A full second, which would show as 20 units if the vehicle still drove.
    Frames(60);
    EXPECT_FLOAT_EQ(t.vehicle->transform().position().z, stoppedAt);
    // The pause switches the component off and Gameplay switches it on again, so the vehicle goes
    // on without a second trigger entry.
    EXPECT_FALSE(t.mover->enabled());
    GameStateManager::Instance().SetState(GameState::Gameplay);
    Frames(15);
    EXPECT_NEAR(t.vehicle->transform().position().z, stoppedAt - 5, 1e-3);
}

TEST_F(TrackTest, ADestroyedVehicleLeavesTheStateEvent) {
    auto t = MakeTraffic<game::MoveAbleVehicle, game::TrainTrigger>(engine, eng::Quaternion::identity());
    // Taken while the vehicle is subscribed. The test compares the difference, so other listeners
    // on the event do not matter.
    std::size_t subscribed = GameStateManager::Instance().OnGameStateChanged.size();
    eng::DestroyImmediate(*t.vehicle);
    // If the subscription outlived the vehicle, the SetState below would call into a destroyed
    // component.
    EXPECT_EQ(GameStateManager::Instance().OnGameStateChanged.size(), subscribed - 1);
    GameStateManager::Instance().SetState(GameState::Paused);  // nothing left to call
}

TEST_F(TrackTest, HornsSoundOnGameTimeEvenWhileThePauseHoldsTheVehicle) {
    MakeSounds({"CarHorn"});
    auto& body = MakePlayer().AddComponent<eng::CapsuleCollider>();
    auto train = MakeTraffic<game::MoveAbleVehicle, game::TrainTrigger>(engine, eng::Quaternion::identity());
    auto car = MakeTraffic<game::MoveAbleVehicle1, game::TrainTrigger1>(engine, eng::Quaternion::identity());
    // Both horns are timed from these entries: the car's is due at frame 30, the train's at frame
    // 120.
    train.trigger->OnTriggerEnter(body);
    car.trigger->OnTriggerEnter(body);
    // The pause comes after the entries but before either horn, so both delays run out while the
    // state is Paused.
    GameStateManager::Instance().SetState(GameState::Paused);
    Frames(29, 1.0 / 60);  // 29/60 s
    EXPECT_EQ(Started("CarHorn"), 0);
    Frames(1);  // 0.5 s: the second kind's fixed delay
    EXPECT_EQ(Started("CarHorn"), 1);
    // 29 + 1 + 89 = 119 frames, one short of 2 s.
    Frames(89);
    EXPECT_EQ(Started("CarHorn"), 1);
    Frames(1);  // 2 s: playSoundAfter
    EXPECT_EQ(Started("CarHorn"), 2);
    // Each entry starts its own horn.
    train.trigger->OnTriggerEnter(body);
    // A second entry while the first horn is still pending neither cancels nor replaces it, so 2 +
    // 2 = 4 have sounded in the end.
    train.trigger->OnTriggerEnter(body);
    // One frame more than the 120 that make 2 s, so rounding cannot decide the count.
    Frames(121);
    EXPECT_EQ(Started("CarHorn"), 4);
}

TEST_F(TrackTest, TheEnemysTriggerLogsEveryColliderAndOnlyTheRunnerDrawsAShot) {
    engine.BeginBuild();
    auto& runner = MakePlayer();
    auto& body = runner.AddComponent<eng::CapsuleCollider>();
    auto& bubble = MakeChild(runner, "Player Bubble", "Player Bubble");
    auto& enemyObject = eng::GameObject::Create("Enemy");
    auto& enemy = enemyObject.AddComponent<game::Enemy>();
    enemy.animatorEnemy = &enemyObject.AddComponent<eng::Animator>();
    auto& fire = eng::GameObject::Create("Fire");
    fire.transform().SetParent(&enemyObject.transform(), false);
    enemy.fireParticleSystem = &fire.AddComponent<eng::ParticleSystem>();
    // The sparks lie below the fire and the enemy is given the fire alone, so playing it has to
    // reach its children too.
    auto& sparks = eng::GameObject::Create("Sparks");
    sparks.transform().SetParent(&fire.transform(), false);
    auto& sparksFx = sparks.AddComponent<eng::ParticleSystem>();
    auto& bullet = eng::GameObject::Create("Bullet");
    auto& rb = bullet.AddComponent<eng::Rigidbody>();
    // Without gravity the velocity checked below comes from the shot alone.
    rb.useGravity = false;
    enemy.bulletRB = &rb;
    auto& zone = eng::GameObject::Create("Enemy trigger");
    auto& trigger = zone.AddComponent<game::Trigger>();
    // The trigger is given just the object and finds the Enemy component on it by itself.
    trigger.enemyObject = &enemyObject;
    engine.EndBuild();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(trigger.enemy, &enemy);

    // The log takes the name of the entering object, and it does so for a collider that draws no
    // shot.
    trigger.OnTriggerEnter(*bubble.GetComponent<eng::Collider>());
    EXPECT_EQ(LogCount("Player Bubble"), 1);
    EXPECT_EQ(LogCount("Shoot!!"), 0);
    trigger.OnTriggerEnter(body);
    EXPECT_EQ(LogCount("Runner"), 1);
    EXPECT_EQ(LogCount("Shoot!!"), 1);
    EXPECT_TRUE(enemy.animatorEnemy->GetBool("Fire"));
    EXPECT_EQ(enemy.fireParticleSystem->playCount(), 1);
    EXPECT_EQ(sparksFx.playCount(), 1);
    // Outside a physics step the frame time is the last frame's: 400 x 1/60 along -z.
    EXPECT_NEAR(rb.velocity.z, -400.0f / 60, 1e-3);
    EXPECT_FLOAT_EQ(rb.velocity.x, 0);

    eng::Ref<eng::GameObject> bulletRef(bullet);
    Frames(299);  // 4.98 s
    EXPECT_TRUE(bulletRef);
    // 301 / 60 = 5.02 s, past the 5 s the bullet lasts. Checking one frame to either side keeps
    // rounding out of the result.
    Frames(2);
    EXPECT_FALSE(bulletRef);
    // The projectile is not replaced: a second shot only shows the fire.
    trigger.OnTriggerEnter(body);
    // The bullet's body no longer exists at this point, so the second shot has to get by without
    // it.
    EXPECT_EQ(LogCount("Shoot!!"), 2);
    EXPECT_EQ(enemy.fireParticleSystem->playCount(), 2);
}

}  // namespace
}  // namespace track_test
