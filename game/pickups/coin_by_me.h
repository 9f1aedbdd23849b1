#pragma once
// A coin: collected by the runner's pickup volume, drawn to the runner once the magnet touches it.
#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace eng {
class Transform;
}

namespace game {

class CoinMoveByMe;

// "CoinByMe" is the name the scenes and the dump use: keep it as it is.
class CoinByMe : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::Transform* playerTransform = nullptr;  // tagged "Player", found before the first frame
    float moveSpeed = 17;
    bool coinMove = false;
    CoinMoveByMe* coinMoveScript = nullptr;  // only looked up

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void Update() override;
    // The pitch of this pickup's chime: higher along a row of coins taken in quick succession.
    static float ChimePitch();

    // One step towards the runner, landing on it rather than passing it.
    void MoveTowardsPlayer();
};

}  // namespace game
