#pragma once
// One stretch of track; each time it comes into use it shows again what was taken or removed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
}

namespace game {

class Tile : public eng::Behaviour {
public:
    // Weak handles: a pickup or obstacle destroyed during the run simply drops out.
    std::vector<eng::Ref<eng::GameObject>> gemContainers;
    std::vector<eng::Ref<eng::GameObject>> obstacles;
    std::vector<eng::Ref<eng::GameObject>> powerUpHolders;

    void OnEnable() override;
};

}  // namespace game
