#pragma once
// Turns the sky with game time (the second of the scene's two sky turners).
#include "engine/core/component.h"

namespace game {

class SkyboxRotator : public eng::Behaviour {
public:
    float RotationPerSecond = 2;

    void Update() override;
};

}  // namespace game
