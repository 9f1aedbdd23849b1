#pragma once
// Private to content/.
// Scene builders: each makes every object of its scene; the engine calls them at load.
#include <string>

namespace content {

enum class MapKind { Road, Train };

void BuildMenuScene();
void BuildRunScene(MapKind map, const std::string& sceneName);
void BuildCharacterSelectionScene(int variant);

}  // namespace content
