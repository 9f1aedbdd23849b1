#pragma once
// Process-wide holder of the game state and its one change event.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "game/run/game_state.h"

namespace game {

using GameStateChangeHandler = std::function<void(GameState)>;

// A multicast event: handlers run in the order they were added. Raising walks the list as it
// was at that moment, so a handler may add or remove handlers (itself included) while it runs;
// the change shows from the next raise on.
class GameStateChangedEvent {
public:
    using Token = std::uint64_t;  // 0 is never handed out

    GameStateChangedEvent();
    Token Add(GameStateChangeHandler handler);
    // False when the token is not (or no longer) subscribed.
    bool Remove(Token token);
    bool empty() const;
    std::size_t size() const;
    void Raise(GameState state) const;
    void Clear();

private:
    struct Entry {
        Token token;
        std::shared_ptr<const GameStateChangeHandler> handler;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> Snapshot() const;
    // Swapped whole by add and remove, never edited in place; the lock guards only the swap, so
    // a handler that adds or removes while the event is raised never waits on itself.
    mutable std::mutex listLock_;
    std::shared_ptr<const List> list_;
    std::atomic<Token> nextToken_{1};
};

class GameStateManager {
public:
    // Created on first use and kept for the life of the process, across scene loads.
    static GameStateManager& Instance();

    // Assigning this directly changes the state without raising the event.
    GameState CurrentGameState = GameState::Gameplay;
    GameStateChangedEvent OnGameStateChanged;

    // Stores a new state and raises the event; the same state again does nothing.
    void SetState(GameState newGameState);

    // Back to the process-start state (Gameplay, no handlers): see game/run/process_state.h.
    static void ResetToProcessStart();

private:
    GameStateManager() = default;
};

}  // namespace game
