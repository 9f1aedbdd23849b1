#include "content/scenes/picture_stage.h"

#include "content/content.h"
#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/system/clock.h"
#include "engine/ui/ui_system.h"
#include "game/run/process_state.h"
#include "game/run/run_seeds.h"

namespace content {

namespace {

// The same track every launch, so a picture always shows the same street.
constexpr std::uint64_t kPictureSeed = 7;
// Frames the scene runs before it is taken: its objects have started and the camera settled.
constexpr int kSettleFrames = 3;
constexpr double kFrame = 1.0 / 60;

}  // namespace

PictureStage::PictureStage(const std::string& scene, int width, int height)
    : engine_(std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>())) {
    engine_->ui().screenSize = {static_cast<float>(width), static_cast<float>(height)};
    RegisterScenes(*engine_);
    game::RunSeeds::SetBase(kPictureSeed);
    engine_->LoadSceneNow(scene);
    for (int i = 0; i < kSettleFrames; ++i) engine_->Frame(kFrame);
}

void PictureStage::Play(int frames, const std::vector<std::pair<int, eng::KeyCode>>& presses) {
    for (int f = 0; f < frames; ++f) {
        for (const auto& [at, key] : presses) {
            if (at == f) engine_->input().KeyDown(key);
            if (at + 1 == f) engine_->input().KeyUp(key);
        }
        engine_->Frame(kFrame);
    }
}

PictureStage::~PictureStage() {
    engine_.reset();
    game::ResetProcessState();
}

}  // namespace content
