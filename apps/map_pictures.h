#pragma once
// The menu's map pictures: each map's run scene as the runner waits at its start, seen through a
// longer lens than the run's; and the how-to-play slideshow's: the runner on the road changing
// lane, jumping and running through coins, played by keys. Taken once at start, before the game's
// own engine exists.
#include <string>
#include <vector>

#include "content/scenes/picture_stage.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"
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
    // The slideshow's pictures, as the run's own camera sees them: Space starts the run, then a key
    // acts and the picture is taken while it shows.
    constexpr int kTipWidth = 720, kTipHeight = 420;
    constexpr int kRunUp = 40;  // frames of running before the key
    constexpr float kTipCloser = 1.5f, kTipLens = 0.7f;
    struct Tip {
        const char* sprite;
        eng::KeyCode key;
        int after;  // frames from the key to the picture
    };
    for (const Tip& tip :
         {Tip{"tip_lanes", eng::KeyCode::LeftArrow, 6}, Tip{"tip_jump", eng::KeyCode::UpArrow, 16},
          Tip{"tip_coins", eng::KeyCode::None, 20}}) {
        content::PictureStage stage("SceneRoad", kTipWidth, kTipHeight);
        std::vector<std::pair<int, eng::KeyCode>> presses{{0, eng::KeyCode::Space}};
        if (tip.key != eng::KeyCode::None) presses.push_back({kRunUp, tip.key});
        stage.Play(kRunUp + tip.after, presses);
        render::SceneRenderer walk;
        render::DrawList list;
        walk.Build(stage.engine(), list, kTipWidth, kTipHeight);
        list.ui.clear();
        list.canvasWidth = list.canvasHeight = 0;
        // Closer in than the run's camera, and a longer lens: the runner fills more of the picture.
        list.camera.position = list.camera.position + list.camera.Forward() * kTipCloser;
        list.camera.fovY *= kTipLens;
        pictures.push_back({tip.sprite, std::move(list)});
    }
    return pictures;
}

}  // namespace app
