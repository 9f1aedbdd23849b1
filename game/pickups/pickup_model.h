#pragma once
// A power-up pickup's visible model: the first child of its object.
#include "engine/core/game_object.h"

namespace game {

inline eng::GameObject* PickupModel(eng::GameObject& pickup) {
    return pickup.transform().childCount() > 0 ? &pickup.transform().GetChild(0).gameObject() : nullptr;
}

}  // namespace game
