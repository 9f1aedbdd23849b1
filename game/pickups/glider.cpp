#include "game/pickups/glider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/physics/collider.h"
#include "game/pickups/pickup_model.h"
#include "game/pickups/power_up_manager.h"

namespace game {

void Glider::OnEnable() {
    if (eng::GameObject* model = PickupModel(gameObject())) model->SetActive(true);
}

void Glider::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PowerUpManager* manager = PowerUpManager::Instance.get();
    eng::Debug::Log("Glider On");
    if (manager) manager->PlayerOnGlider();
    // The pickup stays where it is; its model comes back with the tile.
    if (eng::GameObject* model = PickupModel(gameObject())) model->SetActive(false);
}

// A run scene has the power-up manager; without it the pickup is taken and no glider comes.
void Glider::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(PowerUpManager::Instance.get(), "Glider.PowerUpManager::Instance");
}

}  // namespace game
