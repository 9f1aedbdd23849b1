#include "engine/core/camera.h"

#include "engine/core/engine.h"

namespace eng {

Camera* Camera::main() {
    // As FindGameObjectsWithTag sees them, without making the list: the renderer asks every frame.
    for (GameObject* g : Engine::Current().objects())
        if (g->IsAlive() && g->activeInHierarchy() && g->CompareTag("MainCamera"))
            if (auto* c = g->GetComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

}  // namespace eng
