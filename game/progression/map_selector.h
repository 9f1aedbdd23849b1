#pragma once
// The choice between the road map and the train map, kept in the store as a scene name.
#include <string>

#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace eng {
class GameObject;
}

namespace game {

class MapSelector : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::GameObject* roadDesign = nullptr;    // picture of the road map
    eng::GameObject* subwayDesign = nullptr;  // picture of the train map
    std::string mapName;                      // the scene StartGame loads
    const std::string roadScene = "SceneRoad";
    const std::string trainScene = "SceneTrain";

    void Start() override;

    void SelectBermuda();
    void SelecSubway();
    void StartGame();

private:
    void ShowRoad();
    void ShowTrain();
};

}  // namespace game
