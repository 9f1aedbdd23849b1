#pragma once
// Turns the sky with game time.
#include "engine/core/component.h"

namespace game {

class SkyboxRotation : public eng::Behaviour {
public:
    float rotationSpeed = 1;  // per second of game time

    void Update() override;
};

}  // namespace game
