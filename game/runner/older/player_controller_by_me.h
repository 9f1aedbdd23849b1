#pragma once
// Private to game/.
// The older lane-index runner that starts the score and the game state itself, with a glider
// mode of its own (switched on only by the scene).
#include "game/runner/older/lane_index_runner.h"

namespace game {

// "PlayerControllerByMe" is the name the scenes and the dump use: keep it as it is.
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
