/*
 * Awake registers this holder in Instance unless another already has the place.
 */
#include "game/progression/persistent_data_holder.h"

namespace game {

eng::Ref<PersistentDataHolder> PersistentDataHolder::Instance;

void PersistentDataHolder::Awake() {
    if (!Instance) Instance = this;
}

}  // namespace game
