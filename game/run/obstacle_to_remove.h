#pragma once
// Switches off every obstacle near the runner, so a continued run does not start inside one.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class GameObject;
}

namespace game {

class ObstacleToRemove : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    // The newest instance always takes the slot.
    static eng::Ref<ObstacleToRemove> Instance;

    float sphereRadius = 15;
    eng::GameObject* player = nullptr;  // tagged "Player", found before the first frame

    void Awake() override;
    void Start() override;
    // Deactivates the active "Obstacle" objects within sphereRadius of the runner, in 3D.
    void RemoveObstacle();
};

}  // namespace game
