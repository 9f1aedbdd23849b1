/*
 * Enabling the object starts a timed sequence that ends with the object switching itself off, so
 * the next enabling runs it afresh.
 */
#include "game/boosters/disabling_score_booster.h"

#include "engine/core/game_object.h"
#include "engine/scene/animator.h"
#include "game/boosters/offer_timing.h"
#include "game/settings/accessibility.h"

namespace game {

void DisablingScoreBooster::OnEnable() {
    StartCoroutine(CloseLater());
}

eng::Coroutine DisablingScoreBooster::CloseLater() {
    // Twice as long with "more time to decide".
    co_await eng::WaitForSeconds{kOfferShownFor * Accessibility::DecideTimeFactor()};
    if (scoreBosterAnimator) scoreBosterAnimator->SetTrigger("Disabling");
    // Leaves the animation its time on screen before the object goes: 4 + 1 = 5 s at a factor of
    // 1, 8 + 1 = 9 s at 2.
    co_await eng::WaitForSeconds{kOfferClosingFor};
    gameObject().SetActive(false);
}

void DisablingScoreBooster::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(scoreBosterAnimator, "DisablingScoreBooster.scoreBosterAnimator");
}

}  // namespace game
