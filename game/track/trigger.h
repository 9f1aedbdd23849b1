#pragma once
// The enemy's trigger volume: logs whatever enters, and the runner entering makes the enemy shoot.
#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace game {

class Enemy;

class Trigger : public eng::Behaviour {
public:
    eng::GameObject* enemyObject = nullptr;
    Enemy* enemy = nullptr;  // found on enemyObject before the first frame

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
