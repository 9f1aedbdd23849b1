/*
 * Start records the camera's offset from the object tagged Player, and LateUpdate closes a fifth
 * of the remaining depth gap: 10 becomes 8, then 6.4.
 */
#include "game/runner/camera_controller.h"

#include "engine/core/game_object.h"

namespace game {

void CameraController::Start() {
    target = eng::GameObject::FindWithTag("Player");
    if (target) offset = transform().position() - target->transform().position();
}

void CameraController::LateUpdate() {
    if (!target || !target->IsAlive()) return;
    eng::Vector3 cam = transform().position();
    eng::Vector3 goal{cam.x, cam.y, target->transform().position().z + offset.z};
    transform().SetPosition(cam + (goal - cam) * kFollowFactor);
}

}  // namespace game
