#include "game/run/game_state_manager.h"

#include <algorithm>
#include <utility>

namespace game {

GameStateChangedEvent::GameStateChangedEvent() : list_(std::make_shared<const List>()) {}

GameStateChangedEvent::Token GameStateChangedEvent::Add(GameStateChangeHandler handler) {
    Token token = nextToken_.fetch_add(1);
    auto shared = std::make_shared<const GameStateChangeHandler>(std::move(handler));
    std::shared_ptr<const List> old = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto copy = std::make_shared<List>(*old);
        copy->push_back({token, shared});
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(old, next));
    return token;
}

bool GameStateChangedEvent::Remove(Token token) {
    std::shared_ptr<const List> old = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto it = std::find_if(old->begin(), old->end(), [&](const Entry& e) { return e.token == token; });
        if (it == old->end()) return false;
        auto copy = std::make_shared<List>(*old);
        copy->erase(copy->begin() + (it - old->begin()));
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(old, next));
    return true;
}

bool GameStateChangedEvent::empty() const {
    return list_.load()->empty();
}

std::size_t GameStateChangedEvent::size() const {
    return list_.load()->size();
}

void GameStateChangedEvent::Raise(GameState state) const {
    // The snapshot keeps every handler alive for this raise even if it is removed meanwhile.
    std::shared_ptr<const List> snapshot = list_.load();
    for (const Entry& e : *snapshot) (*e.handler)(state);
}

void GameStateChangedEvent::Clear() {
    list_.store(std::make_shared<const List>());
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

void GameStateManager::ResetForTests() {
    GameStateManager& m = Instance();
    m.CurrentGameState = GameState::Gameplay;
    m.OnGameStateChanged.Clear();
}

}  // namespace game
