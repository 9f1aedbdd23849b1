#pragma once
// Switches on the selected one of the character models placed in the scene, and relays the
// run's start control to the runner.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace eng {
class GameObject;
}

namespace game {

class PlayerControllerV2;

class EnablePlayer : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    std::vector<eng::GameObject*> characterPrefabs;  // one placed model per character, shop order
    eng::GameObject* player = nullptr;
    PlayerControllerV2* playercontroller = nullptr;

    void Awake() override;
    void Start() override;

    // Bound to the run's start control.
    void StartGame();
};

}  // namespace game
