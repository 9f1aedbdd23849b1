/*
 * Ages the object by frame time and switches it off at the pool's maxInteractionTime; without a
 * pool the timer runs on and the object stays active.
 */
#include "game/track/pooled_object.h"

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "game/track/object_pool_v2.h"

namespace game {

void PooledObject::Update() {
    interactionTimer += eng::Time::deltaTime();
    if (ObjectPoolV2::instance && interactionTimer >= ObjectPoolV2::instance->maxInteractionTime)
        DisableObject();
}

void PooledObject::DisableObject() {
    gameObject().SetActive(false);
}

}  // namespace game
