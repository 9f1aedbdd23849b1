#include "content/autopilot/autopilot.h"

#include "engine/core/engine.h"
#include "engine/input/input_state.h"

namespace content {

// Taps the screen once to start the run; the real look-ahead comes with the track.
void Autopilot::Play(eng::Engine& engine) {
    auto& in = engine.input();
    if (releaseKey_) {
        in.MouseUp(in.mousePosition());
        releaseKey_ = 0;
    }
    if (engine.frameCount() == 30) {
        in.MouseDown({540, 960});
        releaseKey_ = 1;
        ++decisions_;
    }
}

}  // namespace content
