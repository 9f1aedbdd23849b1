#pragma once
// The coin pool: copies made before the first frame; grows by one whenever every copy is in use.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/engine.h"

namespace game {

class ObjectPoolV2 : public eng::Behaviour {
public:
    // The first pool keeps the slot.
    static eng::Ref<ObjectPoolV2> instance;

    eng::Prefab templateObject;  // the coin object to copy
    int poolSize = 0;
    float maxInteractionTime = 5;
    std::vector<eng::Ref<eng::GameObject>> objectPool;  // creation order

    void Awake() override;
    void Start() override;

    // A free copy, activated and with its timer reset; a new copy when none is free. A copy that
    // lost some of its parts (coins collected from a group) is replaced by a whole new one, so the
    // coins a run meets never run dry.
    eng::GameObject* GetObjectFromPool();

private:
    eng::GameObject& Instantiate();
    eng::GameObject* MakeCopy();
    int wholeParts_ = -1;  // children of a fresh copy
};

}  // namespace game
