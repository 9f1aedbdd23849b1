#pragma once
// A loot box: one more unopened box in the store; it does not come back.
#include "engine/core/component.h"

namespace game {

class LootBox : public eng::Behaviour {
public:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
