#pragma once
// Shows the glider's bubble one second after its object comes on, and hides it with the object.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/wiring.h"

namespace eng {
class GameObject;
}

namespace game {

class GliderBubbleEnabler : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    static constexpr float kDelay = 1;

    eng::GameObject* gliderBubble = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Coroutine ShowBubble();
};

}  // namespace game
