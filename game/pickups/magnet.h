#pragma once
// The magnet pickup: starts the magnet, or starts its time over while one runs.
#include "engine/core/component.h"

namespace game {

class Magnet : public eng::Behaviour {
public:
    void OnEnable() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
