/*
 * Sets the Run flag and leaves it set.
 */
#include "game/runner/player_anim_test.h"

#include "engine/core/animator.h"

namespace game {

void PlayerAnimTest::AnimationSwitch() {
    if (playerAnimator) playerAnimator->SetBool("Run", true);
}

}  // namespace game
