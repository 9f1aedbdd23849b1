#pragma once
// Counts the loot boxes picked up in a run into "LootBoxNum", from the value read at creation.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class LootBoxManager : public eng::Behaviour {
public:
    // The first manager keeps the slot.
    static eng::Ref<LootBoxManager> Instance;

    int lootBoxNumber = 0;

    void Awake() override;
    void UpdateLootBoxNumberValue();
};

}  // namespace game
