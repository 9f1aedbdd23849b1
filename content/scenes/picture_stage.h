#pragma once
// A scene built for a picture (the menu's map pictures), in an engine of its own: made while no
// other engine runs (before the game's own), run for a few frames so its objects have started,
// then torn down with the process's game state put back as it was at start.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/key_code.h"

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
    // Runs `frames` more frames; each key is pressed in its frame (counted from 0) and let go in
    // the next, through the engine's own input, as a player's would be.
    void Play(int frames, const std::vector<std::pair<int, eng::KeyCode>>& presses = {});

private:
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace content
