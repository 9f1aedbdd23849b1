#include "content/content.h"

#include <functional>

#include "content/scenes/scenes.h"
#include "engine/runtime/engine.h"
#include "game/run/run_seeds.h"
#include "game/settings/controls.h"

namespace content {

namespace {

// Every scene, once, in build-index order: its name, how it is built, and whether it is a run.
struct SceneEntry {
    const char* name;
    std::function<void()> build;
    bool isRun;
};

const std::vector<SceneEntry>& Scenes() {
    // Built on the first call and kept, so references to it stay valid. A row's position is its
    // build index: inserting one in the middle shifts those after it.
    static const std::vector<SceneEntry> scenes{
        {"Menu", BuildMenuScene, false},
        {"Level", [] { BuildRunScene(MapKind::Road, "Level"); }, true},
        {"SceneRoad", [] { BuildRunScene(MapKind::Road, "SceneRoad"); }, true},
        {"SceneTrain", [] { BuildRunScene(MapKind::Train, "SceneTrain"); }, true},
        {"Character Selection", [] { BuildCharacterSelectionScene(1); }, false},
        {"Character Selection 2", [] { BuildCharacterSelectionScene(2); }, false},
    };
    return scenes;
}

}  // namespace

const std::vector<std::string>& SceneOrder() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> names;
        for (const SceneEntry& s : Scenes()) names.push_back(s.name);
        return names;
    }();
    return order;
}

bool IsRunScene(const std::string& name) {
    // Compares the text itself, exactly: an unknown name or different casing gives false.
    for (const SceneEntry& s : Scenes())
        if (s.isRun && name == s.name) return true;
    return false;
}

void RegisterScenes(eng::Engine& engine) {
    // The player's controls are read afresh as every scene starts: a key chosen in Settings
    // steers the next run. A run scene seeds its own track before anything in it draws; any other
    // scene ends a daily run.
    for (const SceneEntry& s : Scenes())
        engine.RegisterScene(s.name, [isRun = s.isRun, build = s.build] {
            game::Controls::Load();
            eng::Engine::Current().SetTimeScale(1);  // a run sets its own
            if (isRun)
                game::RunSeeds::BeginRun();
            else
                game::RunSeeds::LeaveRuns();
            build();
        });
}

}  // namespace content
