/*
 * Fills a fixed-size pool with inactive copies in Start and later hands out the first one that is
 * not active. The pool never grows.
 */
#include "game/track/object_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace game {

eng::Ref<ObjectPool> ObjectPool::instance;

void ObjectPool::Awake() {
    instance = this;
}

void ObjectPool::Start() {
    pooledObjects.clear();
    if (!objectToPool) return;
    for (int i = 0; i < amountToPool; ++i) {
        // The build function gives the copy the template's own rotation.
        eng::GameObject& copy = eng::Engine::Current().Instantiate(objectToPool);
        copy.SetActive(false);
        pooledObjects.emplace_back(copy);
    }
}

// The copy comes back inactive, so until the caller activates it the next call finds the same one.
eng::GameObject* ObjectPool::GetPooledObject() {
    // The smaller of the two keeps the index inside the list, which is empty without a template.
    int n = std::min(amountToPool, static_cast<int>(pooledObjects.size()));
    for (int i = 0; i < n; ++i)
        if (eng::GameObject* g = pooledObjects[i].get(); g && !g->activeInHierarchy()) return g;
    return nullptr;
}

}  // namespace game
