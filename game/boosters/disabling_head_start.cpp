/*
 * Times the offer out with a coroutine started on each enable. A missing animator skips only the
 * animation; the object is still deactivated after both waits.
 */
#include "game/boosters/disabling_head_start.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "game/boosters/offer_timing.h"

namespace game {

void DisablingHeadStart::OnEnable() {
    StartCoroutine(CloseLater());
}

eng::Coroutine DisablingHeadStart::CloseLater() {
    co_await eng::WaitForSeconds{kOfferShownFor};
    if (headStartAnimator) headStartAnimator->SetTrigger("Disabling");
    co_await eng::WaitForSeconds{kOfferClosingFor};
    gameObject().SetActive(false);
}

}  // namespace game
