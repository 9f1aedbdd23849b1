#pragma once
// Ends the run as a crash when the runner drops below the track, and puts it back on the track
// in its lane for a continue: a fall is never endless.
#include "engine/core/component.h"

namespace game {

class PlayerFallGuard : public eng::Behaviour {
public:
    // Feet this far below the track's top count as fallen: no jump, roll or landing goes there.
    static constexpr float kFallDepth = 2;
    // Back on the track a mover's skin width above the ground, where a fall would have ended.
    static constexpr float kStandHeight = 0.01f;

    void Update() override;

private:
    bool fell_ = false;  // caught, until the run goes on
};

}  // namespace game
