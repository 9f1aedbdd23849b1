#include "game/track/rotator.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace game {

void Rotator::Update() {
    transform().Rotate(rotationSpeed * eng::Time::deltaTime());
}

}  // namespace game
