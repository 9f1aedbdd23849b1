/*
 * Assembles a run scene by passing one RunSceneParts through its builders in turn.
 */
#include "content/scenes/run_scene.h"

#include "content/ads/ad_scenes.h"
#include "engine/ui/canvas.h"

namespace content {

void BuildRunScene(MapKind map, const std::string& sceneName) {
    RunSceneParts parts;
    parts.map = map;
    BuildSoundRegistry();
    BuildRunner(parts);
    BuildTrack(parts);
    BuildRunHud(parts);
    // The canvas is non-null here: BuildRunner's start control creates it if absent.
    BuildRunAds(parts.canvas->gameObject());
}

}  // namespace content
