#pragma once
// A gem: one more in "TotalGems", with a short sparkle from the effect pool; it comes back with its tile.
#include "engine/core/component.h"

namespace game {

class Gem : public eng::Behaviour {
public:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
