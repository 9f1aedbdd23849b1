#pragma once
// The head start offered at the start of a run: 20 s of glider flight from the stock, or a buy
// panel that holds the run while the stock is empty.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class PlayerControllerV2;

class HeadStart : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    // Length of the flight a head start gives.
    static constexpr float kFlightSeconds = 20;

    // The first head start keeps the slot.
    static eng::Ref<HeadStart> instance;

    int headStartNum = 0;
    // Game time the flight ends at (for the HUD's clock); before any flight, -1.
    double flightEndsAt = -1;
    int buyPrice = 0;  // coins
    eng::Text* headStartNumberText = nullptr;
    eng::GameObject* headStartBuyPanel = nullptr;
    eng::Button* headStartBuyButton = nullptr;
    eng::Button* headStartButton = nullptr;
    eng::GameObject* player = nullptr;
    PlayerControllerV2* playerController = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void HeadStartGo();
    // No balance check: the buy button is interactable only while the balance covers the price.
    void BuyHeadStart();
    // Served by the in-run head-start ad once it has paid out.
    void HeadStartReward();
    void CloseHeadStartBuyPanel();
    eng::Coroutine HeadStartOn();
};

}  // namespace game
