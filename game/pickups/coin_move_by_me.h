#pragma once
// Makes its coin fly to the runner all the time, magnet or not.
#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace game {

class CoinByMe;

// "CoinMoveByMe" is the name the scenes and the dump use: keep it as it is.
class CoinMoveByMe : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    CoinByMe* coinScript = nullptr;  // the coin on the same object, found before the first frame

    void Start() override;
    void Update() override;
};

}  // namespace game
