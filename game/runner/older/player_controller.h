#pragma once
// Private to game/.
// The older lane-index runner that detects its own crashes through the mover's contacts.
#include "game/runner/older/lane_index_runner.h"

namespace game {

class PlayerController : public LaneIndexRunner {
public:
    void Update() override;
    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;

    // Bound in the scene.
    void GameStart();
    // Bound in the scene; this runner has no glider.
    void OnGlider() {}
};

}  // namespace game
