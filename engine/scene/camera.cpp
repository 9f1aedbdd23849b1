/*
 * Finds the main camera and works out how its view maps to the screen, using the world's objects
 * and shader globals.
 */
#include "engine/scene/camera.h"

#include <cmath>

#include "engine/core/world.h"

namespace eng {

Camera* Camera::main() {
    // As FindGameObjectsWithTag sees them, without making the list: the renderer asks every frame.
    for (GameObject* g : World::Current().objects())
        if (g->IsAlive() && g->activeInHierarchy() && g->CompareTag("MainCamera"))
            if (auto* c = g->GetComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

float Camera::ViewFieldOfView(float fovY, float aspect) {
    if (aspect >= kNarrowestAspect || aspect <= 0) return fovY;
    // Scales the half-angle's tangent, since width goes with tangent times aspect. At 60 degrees
    // and aspect 0.28125, half the narrowest, 0.577 doubles to 1.155 and the result is about 98
    // degrees.
    const float halfTan = std::tan(fovY * Mathf::PI / 360.0f) * kNarrowestAspect / aspect;
    return std::atan(halfTan) * 360.0f / Mathf::PI;
}

bool Camera::WorldToScreenPoint(Vector3 world, Vector2 screen, Vector2& out) const {
    if (screen.x <= 0 || screen.y <= 0) return false;
    const Vector3 eye = transform().position();
    // The bend the world-curve shader gives: down along the track and sideways.
    const auto& globals = World::Current().shaderGlobals();
    auto global = [&](const char* name) {
        auto it = globals.find(name);
        return it == globals.end() ? 0.0f : it->second;
    };
    const float d = world.z - eye.z;
    // The bend grows with the square of the depth from the eye, so it must be applied in world
    // space before the point is turned into the camera's frame.
    world.y -= global("_CurveStrength") * d * d;
    world.x += global("_CurveStrength2") * d * d;
    const Quaternion inverse = transform().rotation().Inverse();
    const Vector3 local = inverse * (world - eye);
    // Also keeps the divisions below away from zero depth while nearClipPlane is not negative; out
    // is left untouched.
    if (local.z <= nearClipPlane) return false;
    const float aspect = screen.x / screen.y;
    const float halfTan = std::tan(ViewFieldOfView(fieldOfView, aspect) * Mathf::PI / 360.0f);
    out.x = (0.5f + 0.5f * local.x / (local.z * halfTan * aspect)) * screen.x;
    out.y = (0.5f + 0.5f * local.y / (local.z * halfTan)) * screen.y;
    return true;
}

Vector2 Camera::ShakeOffset(float t) const {
    if (shake <= 0) return {0, 0};
    // The weights add up to 1, so neither axis goes beyond shake.
    const float dx = std::sin(t * 61.0f) * 0.7f + std::sin(t * 23.0f) * 0.3f;
    const float dy = std::sin(t * 47.0f + 1.3f) * 0.7f + std::sin(t * 31.0f) * 0.3f;
    return {dx * shake, dy * shake};
}

}  // namespace eng
