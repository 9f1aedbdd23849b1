#include "engine/core/camera.h"

#include "engine/core/engine.h"

namespace eng {

Camera* Camera::main() {
    for (GameObject* g : Engine::Current().FindGameObjectsWithTag("MainCamera"))
        if (auto* c = g->GetComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

}  // namespace eng
