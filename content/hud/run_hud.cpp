#include "content/scenes/run_scene.h"

namespace content {

void BuildRunHud(RunSceneParts& parts) {}

}  // namespace content
