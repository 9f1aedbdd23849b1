#include "game/progression/map_selector.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "game/schema/pref_keys.h"

namespace game {

void MapSelector::Start() {
    mapName = eng::PlayerPrefs::GetString(keys::MapName, "");
    // A player who never chose plays the road map; nothing is written until they choose.
    if (mapName.empty()) {
        mapName = roadScene;
        ShowRoad();
    }
    if (mapName == roadScene)
        ShowRoad();
    else if (mapName == trainScene)
        ShowTrain();
    // Any other stored name keeps the pictures as the scene has them, and is still loaded.
}

void MapSelector::SelectBermuda() {
    mapName = roadScene;
    ShowRoad();
    eng::PlayerPrefs::SetString(keys::MapName, mapName);
}

void MapSelector::SelecSubway() {
    mapName = trainScene;
    ShowTrain();
    eng::PlayerPrefs::SetString(keys::MapName, mapName);
}

void MapSelector::StartGame() {
    // A damaged or edited store can name a scene the game does not have; Play would then do
    // nothing. The road map is played instead, and the stored name is left as it is.
    if (!eng::Engine::Current().HasScene(mapName)) {
        eng::Debug::LogError("MapSelector: stored MapName \"" + mapName + "\" names no scene; playing " +
                             roadScene);
        eng::SceneManager::LoadScene(roadScene);
        return;
    }
    eng::SceneManager::LoadScene(mapName);
}

void MapSelector::ShowRoad() {
    if (subwayDesign) subwayDesign->SetActive(false);
    if (roadDesign) roadDesign->SetActive(true);
}

void MapSelector::ShowTrain() {
    if (roadDesign) roadDesign->SetActive(false);
    if (subwayDesign) subwayDesign->SetActive(true);
}

void MapSelector::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(roadDesign, "MapSelector.roadDesign").Require(subwayDesign, "MapSelector.subwayDesign");
}

}  // namespace game
