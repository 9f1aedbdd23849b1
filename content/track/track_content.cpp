#include "content/scenes/run_scene.h"
#include "engine/core/engine.h"
#include "engine/core/shape.h"
#include "engine/physics/collider.h"

namespace content {

// A flat three-lane ground until the tile catalogues arrive.
void BuildTrack(RunSceneParts& parts) {
    auto& ground = eng::GameObject::Create("Ground");
    ground.tag = "Ground";
    ground.layer = 9;
    ground.transform().localPosition = {0, -0.5f, 1500};
    auto& box = ground.AddComponent<eng::BoxCollider>();
    box.size = {9, 1, 3200};
    auto& shape = ground.AddComponent<eng::Shape>();
    shape.size = box.size;
    shape.color = {0.35f, 0.36f, 0.4f, 1};
}

}  // namespace content
