#pragma once
// The menu's map pictures: each map's run scene as the runner waits at its start, seen through a
// longer lens than the run's. Taken once at start, before the game's own engine exists.
#include <string>
#include <vector>

#include "content/scenes/picture_stage.h"
#include "engine/core/math.h"
#include "render/scene_picture.h"
#include "render/scene_renderer.h"

namespace app {

inline std::vector<render::ScenePicture> TakeMapPictures() {
    // The menu's picture in canvas pixels (the renderer draws each list at the size it shows at).
    constexpr int kWidth = 860, kHeight = 480;
    // From further back, a little higher and tipped down, through a longer lens: the runner
    // larger and clear of the caption across the picture's foot, the street deeper.
    constexpr float kPullBack = 4, kRaise = 0.8f, kLens = 0.62f, kTipDown = 4;
    std::vector<render::ScenePicture> pictures;
    for (const auto& [sprite, scene] : {std::pair<std::string, std::string>{"map_road", "SceneRoad"},
                                        std::pair<std::string, std::string>{"map_train", "SceneTrain"}}) {
        content::PictureStage stage(scene, kWidth, kHeight);
        render::SceneRenderer walk;
        render::DrawList list;
        walk.Build(stage.engine(), list, kWidth, kHeight);
        list.ui.clear();
        list.canvasWidth = list.canvasHeight = 0;
        render::Camera& camera = list.camera;
        camera.position = camera.position + camera.Forward() * -kPullBack + render::Vec3{0, kRaise, 0};
        camera.fovY *= kLens;
        const render::Quat r = camera.rotation;
        camera.rotation =
            render::ToQuat(eng::Quaternion{r.x, r.y, r.z, r.w} * eng::Quaternion::Euler(kTipDown, 0, 0));
        pictures.push_back({sprite, std::move(list)});
    }
    return pictures;
}

}  // namespace app
