#pragma once
// The pickup-effect pool: copies made before the first frame, handed out while inactive.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/engine.h"

namespace game {

class ObjectPool : public eng::Behaviour {
public:
    // The newest pool always takes the slot.
    static eng::Ref<ObjectPool> instance;

    eng::Prefab objectToPool;
    std::vector<eng::Ref<eng::GameObject>> pooledObjects;
    int amountToPool = 15;

    void Awake() override;
    void Start() override;

    // The first inactive copy among the first amountToPool, still inactive; null when all are in use.
    eng::GameObject* GetPooledObject();
};

}  // namespace game
