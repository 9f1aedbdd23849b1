/*
 * Sets the sky's _Rotation to game time times RotationPerSecond: 10 seconds at 2 gives 20.
 */
#include "game/track/skybox_rotator.h"

#include "engine/runtime/engine.h"

namespace game {

void SkyboxRotator::Update() {
    eng::RenderSettings::SetSkyboxFloat("_Rotation", eng::Time::time() * RotationPerSecond);
}

}  // namespace game
