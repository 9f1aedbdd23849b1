#include "content/scenes/run_scene.h"
#include "content/scenes/scenes.h"

namespace content {

void BuildMenuScene() { BuildSoundRegistry(); }
void BuildCharacterSelectionScene(int variant) { BuildSoundRegistry(); }

}  // namespace content
