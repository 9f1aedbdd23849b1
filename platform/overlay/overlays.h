#pragma once
// What the window and the page draw over the game's scene: the ad overlay while an ad shows, and
// the replay bar while a replay plays. The backends call it between building the scene's draw
// list and rendering it, so both show the same thing in the same colours.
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

}  // namespace platform
