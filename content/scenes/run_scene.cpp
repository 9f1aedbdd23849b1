#include "content/scenes/run_scene.h"

namespace content {

void BuildRunScene(MapKind map, const std::string& sceneName) {
    RunSceneParts parts;
    parts.map = map;
    BuildSoundRegistry();
    BuildRunner(parts);
    BuildTrack(parts);
    BuildRunHud(parts);
}

}  // namespace content
