#pragma once
// Private to game/.
// A component's handler on the game-state event, held for the component's lifetime: subscribed
// at creation, removed when the component is destroyed. The handler holds the component weakly,
// since the state manager outlives every scene.
#include "engine/core/ref.h"
#include "game/run/game_state_manager.h"

namespace game {

class GameStateSubscription {
public:
    GameStateSubscription() = default;
    GameStateSubscription(const GameStateSubscription&) = delete;
    GameStateSubscription& operator=(const GameStateSubscription&) = delete;
    ~GameStateSubscription() { Unsubscribe(); }

    // Calls owner.OnGameStateChanged(state) at every change until Unsubscribe.
    template <class T>
    void Subscribe(T& owner) {
        Unsubscribe();
        eng::Ref<T> self(&owner);
        token_ = GameStateManager::Instance().OnGameStateChanged.Add([self](GameState s) {
            if (T* o = self.get()) o->OnGameStateChanged(s);
        });
    }
    void Unsubscribe() {
        if (token_) GameStateManager::Instance().OnGameStateChanged.Remove(token_);
        token_ = 0;
    }

private:
    GameStateChangedEvent::Token token_ = 0;
};

}  // namespace game
