#pragma once
// An obstacle's trigger volume: the runner touching it crashes.
#include "engine/core/component.h"

namespace game {

class Obstacle : public eng::Behaviour {
public:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
