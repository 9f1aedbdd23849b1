#pragma once
// Spins its object about its own axes.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class Rotator : public eng::Behaviour {
public:
    eng::Vector3 rotationSpeed{};  // degrees per second about x, y, z

    void Update() override;
};

}  // namespace game
