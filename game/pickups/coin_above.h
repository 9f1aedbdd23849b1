#pragma once
// A row of high coins that shows while the runner glides near it and hides when the flight ends.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
}

namespace game {

class PlayerControllerV2;

class CoinAbove : public eng::Behaviour {
public:
    float range = 50;
    eng::GameObject* player = nullptr;                  // tagged "Player", found before the first frame
    PlayerControllerV2* controller = nullptr;           // the runner on player
    std::vector<eng::Ref<eng::GameObject>> coinsAbove;  // collected coins drop out
    eng::GameObject* coinHolder = nullptr;

    void Start() override;
    void Update() override;
    void CheckWiring(eng::Wiring& wiring) const override;
};

}  // namespace game
