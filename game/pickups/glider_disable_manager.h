#pragma once
// Hides the glider model when its volume touches the ground.
#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace eng {
class GameObject;
}

namespace game {

class GliderDisableManager : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::GameObject* gliderObj = nullptr;

    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
