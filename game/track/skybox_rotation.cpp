#include "game/track/skybox_rotation.h"

#include "engine/runtime/engine.h"

namespace game {

// The angle is set from the clock, so it does not drift with the frame rate.
void SkyboxRotation::Update() {
    eng::RenderSettings::SetSkyboxFloat("_Rotation", eng::Time::time() * rotationSpeed);
}

}  // namespace game
