/*
 * Takes its distance from the player once, in Start, then closes part of the remaining gap after
 * each frame's updates; without a living target the camera stays put.
 */
#include "game/runner/camera_follow_by_me.h"

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"

namespace game {

void CameraFollowByMe::Start() {
    target = eng::GameObject::FindWithTag("Player");
    if (target) offset = transform().position() - target->transform().position();
}

void CameraFollowByMe::LateUpdate() {
    if (!target || !target->IsAlive()) return;
    float dt = eng::Time::deltaTime();
    // At 10 and a 0.02 s frame this is a fifth of the gap; the clamp stops a long frame from
    // overshooting.
    float s = eng::Mathf::Clamp01(smoothSpeed * dt);
    float h = eng::Mathf::Clamp01(followSpeed * dt);
    eng::Vector3 cam = transform().position();
    eng::Vector3 t = target->transform().position();
    // The height copy starts at 0, not at the target's height.
    y += (t.y - y) * h;
    transform().SetPosition(
        {cam.x + (t.x + offset.x - cam.x) * s, offset.y + y, cam.z + (t.z + offset.z - cam.z) * s});
}

}  // namespace game
