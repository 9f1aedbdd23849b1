/*
 * Each time the object is enabled, a coroutine waits, triggers the closing animation, waits again
 * and switches the object off.
 */
#include "game/boosters/disabling_head_start.h"

#include "engine/core/game_object.h"
#include "engine/scene/animator.h"
#include "game/boosters/offer_timing.h"
#include "game/settings/accessibility.h"

namespace game {

void DisablingHeadStart::OnEnable() {
    StartCoroutine(CloseLater());
}

eng::Coroutine DisablingHeadStart::CloseLater() {
    // Twice as long with "more time to decide".
    co_await eng::WaitForSeconds{kOfferShownFor * Accessibility::DecideTimeFactor()};
    if (headStartAnimator) headStartAnimator->SetTrigger("Disabling");
    // The decide-time factor does not stretch this wait: at a factor of 2 the animation starts at
    // 8 s and the object goes off at 9 s.
    co_await eng::WaitForSeconds{kOfferClosingFor};
    gameObject().SetActive(false);
}

void DisablingHeadStart::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(headStartAnimator, "DisablingHeadStart.headStartAnimator");
}

}  // namespace game
