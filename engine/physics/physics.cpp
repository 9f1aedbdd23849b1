/*
 * Forwards the sphere query to whichever world is current at the call.
 */
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace eng {

bool Physics::CheckSphere(Vector3 center, float radius, std::uint32_t layerMask) {
    return World::Current().physics().CheckSphere(center, radius, layerMask);
}

}  // namespace eng
