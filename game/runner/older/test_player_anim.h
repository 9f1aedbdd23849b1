#pragma once
// Private to game/.
// Switches the "Run" animation on, from a test button.
#include "engine/core/component.h"

namespace eng {
class Animator;
}

namespace game {

class PlayerAnimTest : public eng::Behaviour {
public:
    eng::Animator* playerAnimator = nullptr;

    void AnimationSwitch();
};

}  // namespace game
