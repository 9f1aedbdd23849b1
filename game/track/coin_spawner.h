#pragma once
// A coin spawn point: each time it comes into use it puts an object of the coin pool here.
#include "engine/core/component.h"

namespace game {

class CoinSpawner : public eng::Behaviour {
public:
    void OnEnable() override;
    void CheckWiring(eng::Wiring& wiring) const override;
};

}  // namespace game
