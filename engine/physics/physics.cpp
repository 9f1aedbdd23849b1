#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"

namespace eng {

bool Physics::CheckSphere(Vector3 center, float radius, std::uint32_t layerMask) {
    return Engine::Current().physics().CheckSphere(center, radius, layerMask);
}

}  // namespace eng
