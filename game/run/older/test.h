#pragma once
// Private to game/.
// A test control: shows the play-again coin stock and adds ten coins on demand.
#include "engine/core/component.h"

namespace eng {
class Text;
}

namespace game {

class Test : public eng::Behaviour {
public:
    eng::Text* text = nullptr;

    void AddPlayAgainCoin();
    void Update() override;
};

}  // namespace game
