#pragma once
// The magnet's detector volume switches itself off one second after the scene starts with it on.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace game {

class CoinDetector : public eng::Behaviour {
public:
    static constexpr float kOnFor = 1;

    void Start() override;

private:
    eng::Coroutine SwitchOff();
};

}  // namespace game
