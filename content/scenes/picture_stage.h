#pragma once
// A scene built for a picture (the menu's map pictures), in an engine of its own: made while no
// other engine runs (before the game's own), run for a few frames so its objects have started,
// then torn down with the process's game state put back as it was at start.
#include <memory>
#include <string>

namespace eng {
class Engine;
}

namespace content {

class PictureStage {
public:
    // The scene on a fixed track, laid out for a screen of width x height pixels.
    PictureStage(const std::string& scene, int width, int height);
    ~PictureStage();
    PictureStage(const PictureStage&) = delete;
    PictureStage& operator=(const PictureStage&) = delete;
    eng::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace content
