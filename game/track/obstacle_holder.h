#pragma once
// One obstacle spot: shows exactly one of its alternatives, chosen once.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace game {

class ObstacleHolder : public eng::Behaviour {
public:
    std::vector<eng::GameObject*> obstacles;

    void Start() override;
};

}  // namespace game
