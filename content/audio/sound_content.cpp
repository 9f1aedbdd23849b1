#include "content/scenes/run_scene.h"

namespace content {

void BuildSoundRegistry() {}

}  // namespace content
