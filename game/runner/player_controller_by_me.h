#pragma once
// The older lane-index runner that starts the score and the game state itself, with a glider
// mode of its own (switched on only by the scene).
#include "game/runner/lane_index_runner.h"

namespace game {

class PlayerControllerByMe : public LaneIndexRunner {
public:
    static constexpr float kGliderAltitude = 10.0f;  // climbs at this rate up to this height

    void Update() override;

    // Bound in the scene.
    void GameStart();

private:
    void GliderStep();
};

}  // namespace game
