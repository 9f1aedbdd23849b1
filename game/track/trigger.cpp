/*
 * Passes the player's entry on to the enemy component looked up in Start; without that component,
 * an entry is logged and nothing more happens.
 */
#include "game/track/trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/track/enemy.h"

namespace game {

void Trigger::Start() {
    if (enemyObject) enemy = enemyObject->GetComponent<Enemy>();
}

void Trigger::OnTriggerEnter(eng::Collider& other) {
    eng::Debug::Log(other.gameObject().name);
    if (other.gameObject().CompareTag("Player") && enemy) enemy->Shoot();
}

}  // namespace game
