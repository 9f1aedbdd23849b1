#include "content/content.h"

#include "content/scenes/scenes.h"
#include "engine/core/engine.h"

namespace content {

const std::vector<std::string>& SceneOrder() {
    static const std::vector<std::string> order{"Menu",       "Level", "SceneRoad", "SceneTrain", "Character Selection",
                                                "Character Selection 2"};
    return order;
}

bool IsRunScene(const std::string& name) { return name == "Level" || name == "SceneRoad" || name == "SceneTrain"; }

void RegisterScenes(eng::Engine& engine) {
    engine.RegisterScene("Menu", BuildMenuScene);
    engine.RegisterScene("Level", [] { BuildRunScene(MapKind::Road, "Level"); });
    engine.RegisterScene("SceneRoad", [] { BuildRunScene(MapKind::Road, "SceneRoad"); });
    engine.RegisterScene("SceneTrain", [] { BuildRunScene(MapKind::Train, "SceneTrain"); });
    engine.RegisterScene("Character Selection", [] { BuildCharacterSelectionScene(1); });
    engine.RegisterScene("Character Selection 2", [] { BuildCharacterSelectionScene(2); });
}

}  // namespace content
