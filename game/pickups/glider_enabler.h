#pragma once
// Shows the glider model exactly while the runner glides.
#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace game {

class PlayerControllerV2;

class GliderEnabler : public eng::Behaviour {
public:
    PlayerControllerV2* playerController = nullptr;
    eng::GameObject* gliderObj = nullptr;

    void Update() override;
};

}  // namespace game
