/*
 * Drives a runner through simulated frames and checks how it answers lane, jump and roll requests,
 * gliding, pausing and destruction. The fixture builds ground, sounds and a runner in one engine;
 * Go starts the run, Requests feeds one frame of input, and the tests then read the controller's
 * fields, its mover, its animator and the started sounds. The game state and the swipe flags are
 * static, so the base fixture resets them around each test. Timings are counted in frames of 1/60
 * s, and the frame that carries a request counts too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/animator.h"
#include "game/run/game_state_manager.h"
#include "game/runner/player_controller_v2.h"
#include "game/runner/swipe_manager.h"
#include "runner_support.h"

using eng::KeyCode;
using game::GameState;
using game::GameStateManager;
using game::PlayerControllerV2;
using game::SIDE;

namespace {

class PlayerControllerV2Test : public runner_test::RunnerTest {
protected:
    // The ground has to exist before the two frames run, or the runner would have nothing to
    // settle on.
    PlayerControllerV2Test() {
        MakeGround();
        MakeSounds();
        pc = &MakeRunner();
        Frames(2);  // Start runs; the runner settles on the ground
    }
    eng::Vector3 pos() const { return pc->transform().position(); }
    // Looked up on each call, so it follows pc when a test swaps the runner.
    eng::CharacterController& cc() const { return *pc->GetComponent<eng::CharacterController>(); }
    // Starts the runner and lets it find the ground.
    void Go() {
        pc->GameStart();
        Frames(3);
    }
    // One frame with the given requests: keys A D W S, arrows < > ^ v, swipe flags l r u d.
    void Requests(const std::string& what) {
        // Swipe letters map to None, so one string can mix both kinds: "Wl" presses W and sets
        // swipeLeft in the same frame.
        auto key = [](char c) {
            switch (c) {
                case 'A':
                    return KeyCode::A;
                case 'D':
                    return KeyCode::D;
                case 'W':
                    return KeyCode::W;
                case 'S':
                    return KeyCode::S;
                case '<':
                    return KeyCode::LeftArrow;
                case '>':
                    return KeyCode::RightArrow;
                case '^':
                    return KeyCode::UpArrow;
                case 'v':
                    return KeyCode::DownArrow;
                default:
                    return KeyCode::None;
            }
        };
        // Everything is set before the single frame runs, so "AD" reaches the runner as two
        // requests at once, not one after the other.
        for (char c : what) {
            if (key(c) != KeyCode::None) engine.input().KeyDown(key(c));
            if (c == 'l') game::SwipeManager::swipeLeft = true;
            if (c == 'r') game::SwipeManager::swipeRight = true;
            if (c == 'u') game::SwipeManager::swipeUp = true;
            if (c == 'd') game::SwipeManager::swipeDown = true;
        }
        engine.Frame(1.0 / 60);
        for (char c : what)
            if (key(c) != KeyCode::None) engine.input().KeyUp(key(c));
        // The fixture makes no SwipeManager, so flags set by hand must be cleared by hand; a flag
        // left set would ask for another lane change in the next frame.
        game::SwipeManager::swipeLeft = game::SwipeManager::swipeRight = false;
        game::SwipeManager::swipeUp = game::SwipeManager::swipeDown = false;
    }
    // Starts from the current height, so the frame already run by Requests counts, and leaves the
    // world advanced by the given number of frames.
    float PeakHeight(int frames) {
        float peak = pos().y;
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0 / 60);
            peak = std::max(peak, pos().y);
        }
        return peak;
    }
    // Not owned: the object lives in the scene, and LaneChangeTable points this at a new runner
    // after destroying the old one.
    PlayerControllerV2* pc = nullptr;
};

// Lanes saturate at the sides and left wins when both directions come in one frame. "D A A" goes
// Right, Mid, Left and ends at -2.5, while "A A" stays at Left.
TEST_F(PlayerControllerV2Test, LaneChangeTable) {
    struct Case {
        const char* frames;  // space-separated frames of requests
        SIDE side;
        float newX;
    };
    const Case cases[] = {
        {"A", SIDE::Left, -2.5f},     {"D", SIDE::Right, 2.5f},     {"<", SIDE::Left, -2.5f},
        {">", SIDE::Right, 2.5f},     {"l", SIDE::Left, -2.5f},     {"r", SIDE::Right, 2.5f},
        {"AD", SIDE::Left, -2.5f},    {"lr", SIDE::Left, -2.5f},    {"A A", SIDE::Left, -2.5f},
        {"D D D", SIDE::Right, 2.5f}, {"A D", SIDE::Mid, 0.0f},     {"D A A", SIDE::Left, -2.5f},
        {"A >", SIDE::Mid, 0.0f},     {"A - - D", SIDE::Mid, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // A fresh runner puts each case back in the middle lane; the old one goes at once, so it
        // cannot react to the same input.
        eng::DestroyImmediate(pc->gameObject());
        pc = &MakeRunner();
        Frames(1);
        Go();
        std::istringstream frames(c.frames);
        // Reading by whitespace never gives an empty token, so "-" stands for a frame without
        // requests: "A - - D" runs four frames.
        for (std::string f; frames >> f;) Requests(f == "-" ? "" : f);
        EXPECT_EQ(pc->m_Side, c.side);
        EXPECT_FLOAT_EQ(pc->NewXPos, c.newX);
    }
}

// The swipe input is made after the runner here, as in the run scene: a swipe must still act in
// the frame the drag passes the threshold, the frame a key would.
TEST_F(PlayerControllerV2Test, ASwipeActsInTheFrameItHappensAsAKeyDoes) {
    eng::GameObject::Create("SwipeManager").AddComponent<game::SwipeManager>();
    Go();
    // The drag goes 100 units to the left within one frame, which is enough to count as a swipe.
    engine.input().MouseDown({500, 800});
    Frames(1);
    engine.input().MouseMove({400, 800});
    Frames(1);
    EXPECT_EQ(pc->m_Side, SIDE::Left) << "the swipe left of this frame";
    engine.input().MouseUp({400, 800});
    // One step right from Left is Mid, so the finished swipe must not act again here.
    PressFor1Frame(KeyCode::D);
    EXPECT_EQ(pc->m_Side, SIDE::Mid) << "the key of this frame";
}

TEST_F(PlayerControllerV2Test, LateralMotionIsSmoothedAndArrivesAtOnceOnALongFrame) {
    Go();
    Requests("D");
    // One sixth of the way per frame at 60 frames per second.
    EXPECT_NEAR(pc->x, 2.5f / 6, 1e-4);
    EXPECT_NEAR(pos().x, pc->x, 1e-3);
    // A sixth of the gap closes per frame, so after 60 more about 2.5 * (5/6)^61, or 0.00004, is
    // left, well inside the tolerance.
    Frames(60);
    EXPECT_NEAR(pos().x, 2.5f, 1e-3);

    engine.input().KeyDown(KeyCode::A);
    // At 1/60 s the share covered is 1/6, which is ten times the frame time; at 0.1 s that makes
    // the whole gap, so x lands on the middle lane exactly.
    engine.Frame(0.1);
    engine.input().KeyUp(KeyCode::A);
    EXPECT_FLOAT_EQ(pc->x, 0.0f);
    EXPECT_NEAR(pos().x, 0.0f, 1e-3);
}

// Requests made before GameStart are dropped, not queued: once started, the runner is still in the
// middle lane, on the ground, and no jump has sounded.
TEST_F(PlayerControllerV2Test, NothingMovesAndNoRequestIsKeptBeforeGameStart) {
    float z0 = pos().z;
    Requests("A");
    Requests("W");
    Frames(30);
    EXPECT_FLOAT_EQ(pos().z, z0);
    EXPECT_FALSE(pc->isGameOn);
    Go();
    EXPECT_EQ(pc->m_Side, SIDE::Mid);
    EXPECT_LT(pos().y, 0.05f);
    EXPECT_EQ(Started("Jump"), 0);
    EXPECT_EQ(pc->GetComponent<eng::Animator>()->TriggerCount("isGameStarted"), 1);
}

TEST_F(PlayerControllerV2Test, RunsForwardAtForwardSpeedOnTheGround) {
    Go();
    float z0 = pos().z;
    Frames(60);
    // 60 frames at 14 units per second are one second of running. z0 is read after Go, so the
    // settling frames do not count.
    EXPECT_NEAR(pos().z - z0, 14.0f, 0.05f);
    EXPECT_TRUE(pc->isGrounded);
    EXPECT_NEAR(pos().y, 0.0f, 0.05f);
    EXPECT_TRUE(pc->GetComponent<eng::Animator>()->GetBool("isGrounded"));
}

TEST_F(PlayerControllerV2Test, JumpReachesItsHeightAndLands) {
    Go();
    Requests("W");
    EXPECT_EQ(Started("Jump"), 1);
    // Launch speed for a height of 1.5 under a gravity of 20: sqrt(60), about 7.75.
    EXPECT_NEAR(pc->velocity.y, std::sqrt(2 * 20 * 1.5f), 1e-4);
    // The flight takes about 2 * 7.75 / 20 = 0.77 s, so 90 frames (1.5 s) cover both the peak and
    // the landing checked below.
    float peak = PeakHeight(90);
    // The probe still touches the ground in the first frame of the climb, which adds a little.
    EXPECT_GT(peak, 1.45f);
    EXPECT_LT(peak, 1.8f);
    EXPECT_TRUE(pc->isGrounded);
    EXPECT_NEAR(pos().y, 0.0f, 0.05f);
}

TEST_F(PlayerControllerV2Test, RollHalvesTheMoverAndRestoresItOnce) {
    Go();
    Requests("S");
    EXPECT_TRUE(pc->isSliding);
    EXPECT_FLOAT_EQ(cc().height, 1.0f);
    // Height and centre halve together, so the bottom of the capsule, centre minus half the
    // height, stays at 0 and the feet do not leave the ground.
    EXPECT_FLOAT_EQ(cc().center.y, 0.5f);
    EXPECT_TRUE(pc->GetComponent<eng::Animator>()->GetBool("isSliding"));
    Frames(17);
    Requests("v");  // already rolling: no restart
    Frames(25);     // 44 frames: short of the 0.75 s the roll lasts
    EXPECT_TRUE(pc->isSliding);
    EXPECT_FLOAT_EQ(cc().height, 1.0f);
    // Frame 46 is 0.767 s after the start, just past the end. Had the second press restarted the
    // roll, it would still be running here.
    Frames(2);
    EXPECT_FALSE(pc->isSliding);
    EXPECT_FLOAT_EQ(cc().height, 2.0f);
    EXPECT_FLOAT_EQ(cc().center.y, 1.0f);
    EXPECT_EQ(Started("Roll"), 1);
}

TEST_F(PlayerControllerV2Test, DownInTheAirRollsAndDropsFast) {
    Go();
    Requests("W");
    // Eleven frames after take-off the runner is still climbing, so the -10 below shows that the
    // downward speed replaces the climb and is not added to it.
    Frames(10);
    ASSERT_FALSE(pc->isGrounded);
    Requests("S");
    EXPECT_FLOAT_EQ(pc->velocity.y, -10.0f);
    EXPECT_TRUE(pc->isSliding);
}

TEST_F(PlayerControllerV2Test, UpAndDownTogetherJumpWithAHalvedMover) {
    Go();
    Requests("WS");
    // The jump keeps its upward speed even though the same frame also starts a roll; the fast drop
    // would have left -10 here.
    EXPECT_GT(pc->velocity.y, 7.0f);
    EXPECT_TRUE(pc->isSliding);
    EXPECT_FLOAT_EQ(cc().height, 1.0f);
}

TEST_F(PlayerControllerV2Test, JumpEndsTheRollStateButNotTheRoll) {
    Go();
    Requests("S");
    Frames(10);
    Requests("W");
    EXPECT_FALSE(pc->isSliding);
    EXPECT_FALSE(pc->GetComponent<eng::Animator>()->GetBool("isSliding"));
    // The mover stays small until the roll's own end, 0.75 s after it began.
    EXPECT_FLOAT_EQ(cc().height, 1.0f);
    // The roll began 12 frames ago, so this reaches frame 42 (0.70 s) and the next five reach
    // frame 47 (0.78 s), one on each side of its end.
    Frames(30);
    EXPECT_FLOAT_EQ(cc().height, 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(cc().height, 2.0f);
}

TEST_F(PlayerControllerV2Test, GliderClimbsToItsAltitudeFliesLevelAndStillChangesLanes) {
    Go();
    pc->onGlider = true;
    Frames(1);
    EXPECT_TRUE(pc->gliderObject->activeInHierarchy());
    Frames(120);
    EXPECT_GE(pos().y, 6.5f);
    // The climb may overshoot by at most one frame's step, 6.5 / 60 or about 0.11, and must then
    // hold level.
    EXPECT_LT(pos().y, 6.5f + 6.5f / 60 + 1e-3f);
    float level = pos().y;
    Requests("W");
    Requests("S");
    Frames(10);
    EXPECT_FLOAT_EQ(pos().y, level);
    EXPECT_FALSE(pc->isSliding);
    Requests("D");
    EXPECT_EQ(pc->m_Side, SIDE::Right);
    // The trigger is raised again and again during the flight, not just once when it begins.
    EXPECT_GT(pc->GetComponent<eng::Animator>()->TriggerCount("OnGlider"), 100);

    // Flight over: gravity brings it down.
    pc->onGlider = false;
    // A fall from 6.5 under a gravity of 20 takes about 0.8 s, so 1.5 s leaves room to land.
    Frames(90);
    EXPECT_NEAR(pos().y, 0.0f, 0.05f);
    EXPECT_TRUE(pc->isGrounded);
}

TEST_F(PlayerControllerV2Test, PausedStateDisablesTheRunnerAndItsAnimator) {
    Go();
    Requests("S");  // a roll in progress keeps counting while paused
    GameStateManager::Instance().SetState(GameState::Paused);
    EXPECT_FALSE(pc->enabled());
    EXPECT_FALSE(pc->GetComponent<eng::Animator>()->enabled());
    float z = pos().z;
    // One second is longer than the roll, so its end restores the mover although the runner is
    // disabled.
    Frames(60);
    EXPECT_FLOAT_EQ(pos().z, z);
    EXPECT_FALSE(pc->isSliding);
    EXPECT_FLOAT_EQ(cc().height, 2.0f);

    GameStateManager::Instance().SetState(GameState::Gameplay);
    EXPECT_TRUE(pc->enabled());
    EXPECT_TRUE(pc->GetComponent<eng::Animator>()->enabled());
    Frames(10);
    // Ten frames at 14 units per second give about 2.3.
    EXPECT_GT(pos().z, z + 2.0f);
}

// A runner follows changes of state and does not read the state when it is made, so one created
// during a pause stays enabled.
TEST_F(PlayerControllerV2Test, RunnerMadeWhilePausedStaysEnabledUntilTheNextChange) {
    GameStateManager::Instance().SetState(GameState::Paused);
    auto& late = MakeRunner({2.5f, 0, 0});
    Frames(1);
    EXPECT_TRUE(late.enabled());
    // GameStart raises the change only because the state was Paused; the runners follow it.
    late.GameStart();
    EXPECT_TRUE(late.enabled());
    // GameStart has moved the state away from Paused, so this is a real change again and reaches
    // both runners.
    GameStateManager::Instance().SetState(GameState::Paused);
    EXPECT_FALSE(late.enabled());
    EXPECT_FALSE(pc->enabled());
}

TEST_F(PlayerControllerV2Test, DestroyedRunnerUnsubscribes) {
    auto& extra = MakeRunner({2.5f, 0, 0});
    // Counted after MakeRunner, so it includes the extra runner's own subscription. If that stayed
    // behind, the next state change would call into a destroyed object.
    std::size_t before = GameStateManager::Instance().OnGameStateChanged.size();
    eng::DestroyImmediate(extra.gameObject());
    EXPECT_EQ(GameStateManager::Instance().OnGameStateChanged.size(), before - 1);
}

}  // namespace
