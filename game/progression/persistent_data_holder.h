#pragma once
// A process-wide holder the upgrade screen registers; it keeps nothing the game reads.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PersistentDataHolder : public eng::Behaviour {
public:
    static eng::Ref<PersistentDataHolder> Instance;  // first one wins
    int gliderUpgradeValue = 0;                      // not used

    void Awake() override;
};

}  // namespace game
