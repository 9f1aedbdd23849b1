#pragma once
// The glider pickup: lifts the runner into glider flight.
#include "engine/core/component.h"

namespace game {

class Glider : public eng::Behaviour {
public:
    void OnEnable() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void CheckWiring(eng::Wiring& wiring) const override;
};

}  // namespace game
