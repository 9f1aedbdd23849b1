/*
 * Assembles a run scene by passing one RunSceneParts through the builders in order, so later
 * pieces can use what earlier ones stored.
 */
#include "content/scenes/run_scene.h"

#include "content/ads/ad_scenes.h"
#include "content/art/palettes.h"
#include "content/runner/ghost_runner.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"

namespace content {

void BuildRunScene(MapKind map, const std::string& sceneName) {
    RunSceneParts parts;
    parts.map = map;
    eng::Engine::Current().environment() = art::SceneEnvironment(map, sceneName);
    parts.hud = art::SceneHudPalette(map, sceneName);
    BuildSoundRegistry();
    BuildRunner(parts);
    BuildTrack(parts);
    BuildRunHud(parts);
    // Needs BuildRunner first: its start control creates the canvas when parts has none, so the
    // pointer is set by now.
    BuildRunAds(parts.canvas->gameObject());
    BuildGhost(parts);
}

}  // namespace content
