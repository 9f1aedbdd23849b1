#pragma once
// The coins picked up in this run; banked into the balance when the run ends.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class Text;
}

namespace game {

class CoinCounter : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    static eng::Ref<CoinCounter> Instance;

    int coins = 0;
    eng::Text* coinText = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
