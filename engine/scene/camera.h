#pragma once
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 400.0f;
    Color backgroundColor{0.45f, 0.7f, 0.95f, 1};
    // How hard the view shakes, in world units; the renderer jitters the view by it and the
    // scene lets it die down (a crash sets it). It never moves the camera's transform.
    float shake = 0;
    // Where the shake puts the view at game time t, along the view's right and up (world units):
    // two unrelated quick wobbles across the view, never along it; zero without a shake.
    Vector2 ShakeOffset(float t) const;
    // The vertical field of view a screen of this aspect (width / height) is drawn with: a screen
    // narrower than a phone held upright keeps that view's width (all three lanes and their
    // verges) and sees more above and below instead.
    static float ViewFieldOfView(float fovY, float aspect);
    static constexpr float kNarrowestAspect = 1080.0f / 1920.0f;
    // Where a world point lands on a screen of this size (pixels, origin bottom-left) as this
    // camera draws it, the world's bend by the shader globals included; false behind the camera.
    bool WorldToScreenPoint(Vector3 world, Vector2 screen, Vector2& out) const;
    // The first enabled camera active in the hierarchy tagged "MainCamera".
    static Camera* main();
};

}  // namespace eng
