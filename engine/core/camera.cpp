#include "engine/core/camera.h"

#include <cmath>

#include "engine/core/engine.h"

namespace eng {

Camera* Camera::main() {
    // As FindGameObjectsWithTag sees them, without making the list: the renderer asks every frame.
    for (GameObject* g : Engine::Current().objects())
        if (g->IsAlive() && g->activeInHierarchy() && g->CompareTag("MainCamera"))
            if (auto* c = g->GetComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

Vector2 Camera::ShakeOffset(float t) const {
    if (shake <= 0) return {0, 0};
    const float dx = std::sin(t * 61.0f) * 0.7f + std::sin(t * 23.0f) * 0.3f;
    const float dy = std::sin(t * 47.0f + 1.3f) * 0.7f + std::sin(t * 31.0f) * 0.3f;
    return {dx * shake, dy * shake};
}

}  // namespace eng
