#pragma once
// What the window and the page draw over the game's scene: the ad overlay while an ad shows, and
// the replay bar while a replay plays. The backends call it between building the scene's draw
// list and rendering it, so both show the same thing in the same colours, and hand it the
// releases of presses that began on either.
#include "engine/math/math.h"

namespace headless {
class ReplayWatcher;
}
namespace render {
struct DrawList;
}

namespace platform {

// Adds the overlays to `list` (already built for the scene, at its canvas size); `replay` is the
// watcher of the replay playing, or null.
void DrawOverlays(render::DrawList& list, const headless::ReplayWatcher* replay);

// A release ending a press on the replay bar, at `at` on a screen of size `screen`: the control
// under it (a speed, or leaving) goes to `replay`, the replay still playing (or null: nothing).
void ReleaseOnReplayBar(headless::ReplayWatcher* replay, eng::Vector2 screen, eng::Vector2 at);

// A release ending a press on the showing ad: its close button, if that is under it.
void ReleaseOnAdOverlay(eng::Vector2 screen, eng::Vector2 at);

}  // namespace platform
