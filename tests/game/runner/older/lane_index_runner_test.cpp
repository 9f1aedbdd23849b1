/*
 * Exercises the two older runners, which keep their lane as an index from 0 to 2. The fixture
 * builds either one from the same template, starts it and feeds it swipes through SwipeManager's
 * static flags, one frame at a time. The tests cover lane choice and movement, a jump during a
 * roll, obstacles, the glider and pausing. The two differ on obstacles: one destroys the block and
 * raises game over, the other runs on. The ground has to exist before a runner is made, because
 * frames are run while setting it up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/animator.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/run/score.h"
#include "game/runner/older/player_controller.h"
#include "game/runner/older/player_controller_by_me.h"
#include "game/runner/swipe_manager.h"
#include "tests/game/runner/runner_support.h"

using game::SwipeManager;

namespace {

// The older runners assume a 2-unit mover centred on the object's origin.
class LaneIndexRunnerTest : public runner_test::RunnerTest {
protected:
    // Works for both runner types because they share the member names used here. One frame passes
    // before GameStart so that the components have started, and three more afterwards let the
    // runner settle before the test takes over.
    template <class Runner>
    Runner& MakeOldRunner(eng::Vector3 at = {0, 1, 0}) {
        engine.BeginBuild();
        auto& root = eng::GameObject::Create("Old runner");
        root.tag = "Player";
        root.layer = runner_test::kGroundLayer;
        root.transform().SetLocalPosition(at);
        auto& cc = root.AddComponent<eng::CharacterController>();
        // With its origin at height 1, a mover of height 2 has its feet at 0.
        cc.height = 2;
        cc.radius = 0.4f;
        auto& probe = eng::GameObject::Create("groundCheck");
        probe.transform().SetParent(&root.transform(), false);
        // 1.175 below the origin, which is 0.175 below the feet, so the probe reaches into the
        // ground while the runner stands on it.
        probe.transform().SetLocalPosition({0, -1.175f, 0});
        auto& r = root.AddComponent<Runner>();
        r.animator = &root.AddComponent<eng::Animator>();
        r.forwardSpeed = 10;
        r.groundCheck = &probe.transform();
        r.groundLayer = eng::LayerMask::Of(runner_test::kGroundLayer);
        engine.EndBuild();
        Frames(1);
        r.GameStart();
        Frames(3);
        return r;
    }
    // Sets the flags, runs exactly one frame and clears them again. Left set, they would count as
    // a new swipe in every following frame.
    void Swipe(bool left, bool right, bool up = false, bool down = false) {
        SwipeManager::swipeLeft = left;
        SwipeManager::swipeRight = right;
        SwipeManager::swipeUp = up;
        SwipeManager::swipeDown = down;
        engine.Frame(1.0 / 60);
        SwipeManager::swipeLeft = SwipeManager::swipeRight = SwipeManager::swipeUp = SwipeManager::swipeDown =
            false;
    }
};

TEST_F(LaneIndexRunnerTest, LaneIndexTable) {
    struct Case {
        int fromLane;
        bool left, right;
        int lane;
    };
    // The both-pressed rows fix the order, right before left, with the index kept within 0 to 2.
    // Lane 0 goes to 1 and back to 0, lane 1 to 2 and back to 1. Lane 2 can't go further right, so
    // the left step takes it to 1.
    const Case cases[] = {
        {1, true, true, 1},  {0, true, true, 0},  {2, true, true, 1},  // both cancel out, except in lane 2
        {1, true, false, 0}, {0, true, false, 0}, {1, false, true, 2}, {2, false, true, 2},
    };
    MakeGround();
    auto& r = MakeOldRunner<game::PlayerController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromLane) + (c.left ? " left" : "") + (c.right ? " right" : ""));
        // Only the index is set and checked. Where the runner stands sideways at that moment
        // doesn't matter here.
        r.desiredLane = c.fromLane;
        Swipe(c.left, c.right);
        EXPECT_EQ(r.desiredLane, c.lane);
    }
}

TEST_F(LaneIndexRunnerTest, LaneChangeTakesAboutNineFramesAndLandsExactly) {
    MakeGround();
    auto& r = MakeOldRunner<game::PlayerController>();
    ASSERT_NEAR(r.transform().position().x, 0.0f, 1e-6);
    Swipe(false, true);
    // Starts at 1 because Swipe has already run a frame.
    int frames = 1;
    while (r.transform().position().x < 2.5f && frames < 30) {
        // The runner moves 0.3 sideways per frame. Eight frames make 2.4, and the ninth covers
        // only the remaining 0.1, so it ends on 2.5 without overshooting.
        EXPECT_NEAR(r.transform().position().x, 0.3f * frames, 1e-3);
        engine.Frame(1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 9);
    EXPECT_FLOAT_EQ(r.transform().position().x, 2.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(r.transform().position().x, 2.5f);
}

// The jump ends the roll but doesn't cancel its timed steps. The mover is therefore full height
// right after the jump, shrinks when the first wait runs out, and is restored when the roll's time
// is up.
TEST_F(LaneIndexRunnerTest, JumpDuringTheRollsFirstWaitIsShrunkAgainThenRestored) {
    MakeGround();
    auto& r = MakeOldRunner<game::PlayerControllerByMe>();
    auto& cc = *r.GetComponent<eng::CharacterController>();
    Swipe(false, false, false, true);  // roll
    EXPECT_TRUE(r.isSliding);
    EXPECT_FLOAT_EQ(cc.height, 2.0f);  // shrinks only after 0.25 s
    Frames(5);
    Swipe(false, false, true, false);  // jump at 0.1 s: restored at once
    EXPECT_FALSE(r.isSliding);
    // The square root of 24, about 4.9 units a second upwards.
    EXPECT_NEAR(r.velocity.y, std::sqrt(2 * 12.0f), 1e-4);
    EXPECT_FLOAT_EQ(cc.height, 2.0f);
    // 17 frames since the swipe, about 0.28 s.
    Frames(10);  // past 0.25 s
    EXPECT_FLOAT_EQ(cc.height, 1.0f);
    // Height 1 around a centre of -0.5 still ends at -1, the same as height 2 around 0, so the
    // feet stay on the ground while the top comes down.
    EXPECT_FLOAT_EQ(cc.center.y, -0.5f);
    // 97 frames in all, about 1.62 s.
    Frames(80);  // past 1.5 s
    EXPECT_FLOAT_EQ(cc.height, 2.0f);
    EXPECT_FLOAT_EQ(cc.center.y, 0.0f);
}

TEST_F(LaneIndexRunnerTest, PlayerControllerCrashDestroysTheObstacleAndRaisesGameOver) {
    MakeGround();
    auto& r = MakeOldRunner<game::PlayerController>();
    auto& block = eng::GameObject::Create("Block");
    block.tag = "Obstacle";
    // Three units ahead with a depth of 1, so the near face is 2.5 away. At 10 units a second, 30
    // frames cover 5 units, enough to reach it.
    block.transform().SetLocalPosition(r.transform().position() + eng::Vector3{0, 0, 3});
    block.AddComponent<eng::BoxCollider>().size = {2, 2, 1};
    // A Ref turns false once its object is destroyed, which the plain reference could not show.
    eng::Ref<eng::GameObject> blockRef(block);
    Frames(30);
    EXPECT_TRUE(game::PlayerManager::gameOver);
    EXPECT_FALSE(blockRef);
}

TEST_F(LaneIndexRunnerTest, PlayerControllerByMeStartsTheScoreAndTheStateAndNeverCrashes) {
    // State and stopwatch are set to the opposite of what GameStart should leave, so the checks
    // below can't pass on values from an earlier test.
    game::GameStateManager::Instance().SetState(game::GameState::Paused);
    game::Score::stopWatchActive = false;
    MakeGround();
    auto& r = MakeOldRunner<game::PlayerControllerByMe>();
    EXPECT_TRUE(game::Score::stopWatchActive);
    EXPECT_EQ(game::GameStateManager::Instance().CurrentGameState, game::GameState::Gameplay);
    auto& block = eng::GameObject::Create("Block");
    block.tag = "Obstacle";
    block.transform().SetLocalPosition(r.transform().position() + eng::Vector3{0, 0, 3});
    block.AddComponent<eng::BoxCollider>().size = {2, 2, 1};
    eng::Ref<eng::GameObject> blockRef(block);
    // The same 5 units as in the crash test, so the block is reached here too. It must survive
    // without a game over.
    Frames(30);
    EXPECT_FALSE(game::PlayerManager::gameOver);
    EXPECT_TRUE(blockRef);
    game::Score::stopWatchActive = false;
}

TEST_F(LaneIndexRunnerTest, ByMeGliderClimbsToTenAndKeepsItsClimbAfterwards) {
    MakeGround();
    auto& r = MakeOldRunner<game::PlayerControllerByMe>();
    r.onGlider = true;
    // 1.5 s, enough to climb the 9 units from height 1 to 10.
    Frames(90);
    EXPECT_GE(r.transform().position().y, 10.0f);
    // The climb stops in the first frame at or above 10, so the height may exceed it by one
    // frame's climb at most, 10/60 or about 0.17.
    EXPECT_LT(r.transform().position().y, 10.0f + 10.0f / 60 + 1e-3f);
    EXPECT_FLOAT_EQ(r.move.y, 0.0f);
}

TEST_F(LaneIndexRunnerTest, PausedStateDisablesBothVariants) {
    MakeGround();
    auto& a = MakeOldRunner<game::PlayerController>();
    // Placed 2.5 to the side, so the two movers, each 0.4 in radius, don't touch.
    auto& b = MakeOldRunner<game::PlayerControllerByMe>({2.5f, 1, 0});
    // No frame runs between the state change and the checks, so the runners have to react to the
    // change itself and not in their next update.
    game::GameStateManager::Instance().SetState(game::GameState::Paused);
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(b.enabled());
    EXPECT_FALSE(a.animator->enabled());
    game::GameStateManager::Instance().SetState(game::GameState::Gameplay);
    EXPECT_TRUE(a.enabled());
    EXPECT_TRUE(b.animator->enabled());
}

}  // namespace
