#pragma once
// Shows the selected character in the menu, out of one object per character, at creation.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace game {

class PlayerEnableInMenu : public eng::Behaviour {
public:
    std::vector<eng::GameObject*> characterPrefabs;

    void Awake() override;
    void CheckWiring(eng::Wiring& wiring) const override;
};

}  // namespace game
