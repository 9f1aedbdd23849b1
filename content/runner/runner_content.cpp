#include "content/scenes/run_scene.h"

namespace content {

void BuildRunner(RunSceneParts& parts) {}

}  // namespace content
