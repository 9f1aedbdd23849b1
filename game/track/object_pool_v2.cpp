/*
 * Keeps a growing list of coin copies in which being inactive means being free. Start fills it,
 * and GetObjectFromPool reuses a free copy or adds one.
 */
#include "game/track/object_pool_v2.h"

#include "engine/core/game_object.h"
#include "game/track/pooled_object.h"

namespace game {

eng::Ref<ObjectPoolV2> ObjectPoolV2::instance;

void ObjectPoolV2::Awake() {
    if (!instance) instance = this;
}

void ObjectPoolV2::Start() {
    objectPool.clear();
    for (int i = 0; i < poolSize; ++i)
        if (eng::GameObject* copy = MakeCopy()) copy->SetActive(false);
}

eng::GameObject& ObjectPoolV2::Instantiate() {
    eng::GameObject& copy = eng::Engine::Current().Instantiate(templateObject);
    // Recorded from the first copy, before any of its children can be collected.
    if (wholeParts_ < 0) wholeParts_ = copy.transform().childCount();
    return copy;
}

eng::GameObject* ObjectPoolV2::MakeCopy() {
    if (!templateObject) return nullptr;
    eng::GameObject& copy = Instantiate();
    objectPool.emplace_back(copy);
    return &copy;
}

eng::GameObject* ObjectPoolV2::GetObjectFromPool() {
    // A copy destroyed by its user is never handed out again.
    for (auto& entry : objectPool) {
        eng::GameObject* g = entry.get();
        if (!g || g->activeInHierarchy()) continue;
        // If a fresh copy has 5 children and this one has 3 left, it is destroyed and a new copy
        // takes over its slot, so the list does not grow.
        if (templateObject && g->transform().childCount() < wholeParts_) {
            eng::Destroy(*g);
            g = &Instantiate();
            entry = *g;
        }
        g->SetActive(true);
        // A copy that timed out still holds its full count and would switch itself off again at
        // its next update.
        if (auto* pooled = g->GetComponent<PooledObject>()) pooled->interactionTimer = 0;
        return g;
    }
    return MakeCopy();
}

}  // namespace game
