#pragma once
// The run's referee: crash, continue offer, game over and the run-start list.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class GameManager : public eng::Behaviour {
public:
    static eng::Ref<GameManager> Instance;

    // Called by whatever ends the run (an obstacle hit).
    void GameOver();
};

}  // namespace game
