#pragma once
// Shows the selected character's object out of one per character, before the first frame.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace game {

class CharacterEnable : public eng::Behaviour {
public:
    int characterIndex = 0;
    std::vector<eng::GameObject*> shopCharacters;

    void Start() override;
    void CheckWiring(eng::Wiring& wiring) const override;
};

}  // namespace game
