/*
 * Keeps the handlers in an immutable list behind a shared pointer. Add and Remove change a copy
 * and swap it in under the lock, while Raise takes a snapshot and calls the handlers with the lock
 * released. SetState stores the new state before it raises the event.
 */
#include "game/run/game_state_manager.h"

#include <algorithm>
#include <utility>

namespace game {

// Starts with an empty list, not null, since the other methods dereference list_ unchecked.
GameStateChangedEvent::GameStateChangedEvent() : list_(std::make_shared<const List>()) {}

std::shared_ptr<const GameStateChangedEvent::List> GameStateChangedEvent::Snapshot() const {
    std::lock_guard<std::mutex> lock(listLock_);
    return list_;
}

GameStateChangedEvent::Token GameStateChangedEvent::Add(GameStateChangeHandler handler) {
    Token token = nextToken_.fetch_add(1);
    // Wrapped once, so copying the list copies pointers and not the handler's captures.
    auto shared = std::make_shared<const GameStateChangeHandler>(std::move(handler));
    std::lock_guard<std::mutex> lock(listLock_);
    auto copy = std::make_shared<List>(*list_);
    copy->push_back({token, std::move(shared)});
    list_ = std::move(copy);
    return token;
}

bool GameStateChangedEvent::Remove(Token token) {
    std::shared_ptr<const List> old;  // released after the lock, with any handler it held last
    std::lock_guard<std::mutex> lock(listLock_);
    auto it = std::find_if(list_->begin(), list_->end(), [&](const Entry& e) { return e.token == token; });
    if (it == list_->end()) return false;
    auto copy = std::make_shared<List>(*list_);
    // The position found in the old list fits the copy, as both hold the same entries in the same
    // order.
    copy->erase(copy->begin() + (it - list_->begin()));
    old = std::exchange(list_, std::move(copy));
    return true;
}

bool GameStateChangedEvent::empty() const {
    return Snapshot()->empty();
}

std::size_t GameStateChangedEvent::size() const {
    return Snapshot()->size();
}

void GameStateChangedEvent::Raise(GameState state) const {
    // The snapshot keeps every handler alive for this raise even if it is removed meanwhile.
    std::shared_ptr<const List> snapshot = Snapshot();
    for (const Entry& e : *snapshot) (*e.handler)(state);
}

void GameStateChangedEvent::Clear() {
    // Declared before the lock, so the old handlers are destroyed after the unlock and their
    // destructors can use this event without a deadlock.
    std::shared_ptr<const List> old;
    std::lock_guard<std::mutex> lock(listLock_);
    old = std::exchange(list_, std::make_shared<const List>());
}

GameStateManager& GameStateManager::Instance() {
    static GameStateManager* instance = new GameStateManager();  // never torn down: outlives scenes
    return *instance;
}

void GameStateManager::SetState(GameState newGameState) {
    if (newGameState == CurrentGameState) return;
    CurrentGameState = newGameState;
    if (!OnGameStateChanged.empty()) OnGameStateChanged.Raise(newGameState);
}

void GameStateManager::ResetToProcessStart() {
    GameStateManager& m = Instance();
    // Set directly, so no handler hears of the reset; Remove returns false for tokens still held
    // afterwards.
    m.CurrentGameState = GameState::Gameplay;
    m.OnGameStateChanged.Clear();
}

}  // namespace game
