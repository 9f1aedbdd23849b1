/*
 * Exercises the process-wide game state and its change event: when handlers are called, what they
 * see, and how the handler list behaves when it is edited. The tests all work on the same
 * singleton, so the fixture resets it before and after each one. Handlers record into vectors,
 * which are then compared in call order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/run/game_state_manager.h"

using game::GameState;
using game::GameStateManager;

namespace {

class GameStateManagerTest : public ::testing::Test {
protected:
    // The reference member is bound before this body runs; it stays usable because a reset keeps
    // the same instance, which the last test checks.
    GameStateManagerTest() { GameStateManager::ResetToProcessStart(); }
    // Handlers capture test locals and fixture members by reference, so they must be dropped
    // before another test can raise the event.
    ~GameStateManagerTest() override { GameStateManager::ResetToProcessStart(); }
    GameStateManager& gsm = GameStateManager::Instance();
    std::vector<std::string> calls;
};

TEST_F(GameStateManagerTest, RaisesOnlyOnAChangeAndAfterStoringTheNewState) {
    std::vector<GameState> seenArg, seenStored;
    gsm.OnGameStateChanged.Add([&](GameState s) {
        seenArg.push_back(s);
        // Reading the property inside the handler exposes the order: if the event were raised
        // before storing, this would record the old state.
        seenStored.push_back(gsm.CurrentGameState);
    });

    gsm.SetState(GameState::Gameplay);  // the process starts in Gameplay
    EXPECT_TRUE(seenArg.empty());
    gsm.SetState(GameState::Paused);
    gsm.SetState(GameState::Paused);
    gsm.SetState(GameState::Gameplay);
    EXPECT_EQ(seenArg, (std::vector<GameState>{GameState::Paused, GameState::Gameplay}));
    EXPECT_EQ(seenStored, seenArg);

    // Assigning the property directly is silent.
    gsm.CurrentGameState = GameState::Paused;
    EXPECT_EQ(seenArg.size(), 2u);
}

TEST_F(GameStateManagerTest, RemovedHandlerIsNotCalledAndLaterOnesSeeOnlyLaterChanges) {
    auto a = gsm.OnGameStateChanged.Add([&](GameState) { calls.push_back("a"); });
    gsm.SetState(GameState::Paused);
    EXPECT_TRUE(gsm.OnGameStateChanged.Remove(a));
    EXPECT_FALSE(gsm.OnGameStateChanged.Remove(a));
    gsm.OnGameStateChanged.Add([&](GameState) { calls.push_back("b"); });
    gsm.SetState(GameState::Gameplay);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GameStateManagerTest, HandlersChangingTheListWhileRaisedAffectOnlyTheNextRaise) {
    GameStateManager::ResetToProcessStart();
    // Declared before the handlers because the lambdas capture them by reference; each gets its
    // real token only once Add returns.
    game::GameStateChangedEvent::Token second = 0, self = 0;
    bool added = false;
    // "first" removes itself and "second", and adds "third", all while the event is being raised.
    self = gsm.OnGameStateChanged.Add([&](GameState) {
        calls.push_back("first");
        // The handler goes on using its captures after removing itself, so the raise has to keep
        // it alive until it returns.
        gsm.OnGameStateChanged.Remove(self);
        gsm.OnGameStateChanged.Remove(second);
        if (!added) {
            added = true;
            gsm.OnGameStateChanged.Add([&](GameState) { calls.push_back("third"); });
        }
    });
    second = gsm.OnGameStateChanged.Add([&](GameState) { calls.push_back("second"); });

    gsm.SetState(GameState::Paused);
    // The raise works from the list as it stood at the start: "second" still runs although already
    // removed, and "third" waits for the next change.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    gsm.SetState(GameState::Gameplay);
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}

TEST_F(GameStateManagerTest, ResetToProcessStartRestoresTheProcessStartState) {
    gsm.OnGameStateChanged.Add([&](GameState) { calls.push_back("x"); });
    gsm.SetState(GameState::Paused);
    GameStateManager::ResetToProcessStart();
    EXPECT_EQ(gsm.CurrentGameState, GameState::Gameplay);
    EXPECT_TRUE(gsm.OnGameStateChanged.empty());
    EXPECT_EQ(&GameStateManager::Instance(), &gsm);
}

}  // namespace
