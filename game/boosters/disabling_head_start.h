#pragma once
// Takes the head-start offer off the screen 5 s after it shows: the closing animation at 4 s.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/wiring.h"

namespace eng {
class Animator;
}

namespace game {

class DisablingHeadStart : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::Animator* headStartAnimator = nullptr;

    void OnEnable() override;

private:
    eng::Coroutine CloseLater();
};

}  // namespace game
