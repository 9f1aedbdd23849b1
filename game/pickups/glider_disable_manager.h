#pragma once
// Hides the glider model when its volume touches the ground.
#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace game {

class GliderDisableManager : public eng::Behaviour {
public:
    eng::GameObject* gliderObj = nullptr;

    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
