#pragma once
// The game's scenes, registered with the engine by name and build index.
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace content {

// "Menu", "Level", "SceneRoad", "SceneTrain", "Character Selection", "Character Selection 2".
void RegisterScenes(eng::Engine& engine);
// The scene names in build-index order.
const std::vector<std::string>& SceneOrder();
bool IsRunScene(const std::string& name);

}  // namespace content
