/*
 * Enabling the object starts a delayed coroutine that switches the bubble on, and disabling it
 * switches the bubble off.
 */
#include "game/pickups/glider_bubble_enabler.h"

#include "engine/core/game_object.h"

namespace game {

void GliderBubbleEnabler::OnEnable() {
    StartCoroutine(ShowBubble());
}

void GliderBubbleEnabler::OnDisable() {
    // Hiding it here means the next enabling begins its delay without a bubble left over.
    if (gliderBubble) gliderBubble->SetActive(false);
}

eng::Coroutine GliderBubbleEnabler::ShowBubble() {
    co_await eng::WaitForSeconds{kDelay};
    if (gliderBubble) gliderBubble->SetActive(true);
}

void GliderBubbleEnabler::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(gliderBubble, "GliderBubbleEnabler.gliderBubble");
}

}  // namespace game
