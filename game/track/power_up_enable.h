#pragma once
// One power-up spot: in one case out of three it replaces the scene's choice with a random one.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace game {

class PowerUpEnable : public eng::Behaviour {
public:
    static constexpr int kOneIn = 3;

    std::vector<eng::GameObject*> powerUps;

    void Start() override;
    void CheckWiring(eng::Wiring& wiring) const override;
};

}  // namespace game
