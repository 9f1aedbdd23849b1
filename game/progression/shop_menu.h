#pragma once
// The shop's tabs: exactly one of its three panels shows at a time.
#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace game {

class ShopMenu : public eng::Behaviour {
public:
    eng::GameObject* storePanel = nullptr;
    eng::GameObject* upgradePanel = nullptr;
    eng::GameObject* boostPanel = nullptr;

    void SwitchToUpgradePanel();
    void SwitchToStorePanel();
    void SwitchToBoostPanel();
    void CheckWiring(eng::Wiring& wiring) const override;

private:
    void Show(eng::GameObject* on, eng::GameObject* off1, eng::GameObject* off2);
};

}  // namespace game
