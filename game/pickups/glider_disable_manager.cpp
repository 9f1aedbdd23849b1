/*
 * Reacts to trigger contacts with objects tagged "Ground" by logging the object's name and
 * switching the glider model off.
 */
#include "game/pickups/glider_disable_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace game {

void GliderDisableManager::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Ground")) return;
    eng::Debug::Log(other.gameObject().name);
    // Only the model changes here; no flight state is touched.
    if (gliderObj) gliderObj->SetActive(false);
}

void GliderDisableManager::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(gliderObj, "GliderDisableManager.gliderObj");
}

}  // namespace game
