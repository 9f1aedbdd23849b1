/*
 * Sets the animator's "Run" flag; nothing here clears it again.
 */
#include "game/runner/older/test_player_anim.h"

#include "engine/scene/animator.h"

namespace game {

void PlayerAnimTest::AnimationSwitch() {
    if (playerAnimator) playerAnimator->SetBool("Run", true);
}

}  // namespace game
