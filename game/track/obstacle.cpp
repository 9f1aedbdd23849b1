/*
 * Ends the run through GameManager when a collider tagged Player enters the trigger; other
 * colliders are ignored.
 */
#include "game/track/obstacle.h"

#include "engine/physics/collider.h"
#include "game/run/game_manager.h"

namespace game {

void Obstacle::OnTriggerEnter(eng::Collider& other) {
    if (other.CompareTag("Player") && GameManager::Instance) GameManager::Instance->GameOver();
}

}  // namespace game
