#pragma once
// Records every run as it is played, as a replay (game/replay/replay_header.h): it watches the
// one input path (InputState), the ad presses that bypass it, the screen's size and each frame's
// length, from the frame a run scene is built until the next scene is, or the game closes; and
// where the runner went (game/replay/ghost_path.h), for a ghost to run the run again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/input/input_observer.h"
#include "engine/math/math.h"
#include "game/replay/ghost_path.h"
#include "game/replay/replay_header.h"

namespace eng {
class Engine;
}

namespace game {

class FloatingOrigin;
class PlayerControllerV2;

// A run as it ended: its replay's text and what the shelf sorts it by.
struct RecordedRun {
    std::string text;
    std::string scene;
    std::uint64_t seed = 0;
    bool daily = false;
    std::string date;
    int score = 0;
    std::int64_t frames = 0;
};

class RunRecorder : public eng::InputObserver {
public:
    // Frame lengths are kept in tenths of a millisecond: the platform plays them so rounded.
    static constexpr double kTicksPerSecond = 10000.0;

    // Hooks itself to the engine (its input, scene loads and frames) and the ads network's presses.
    explicit RunRecorder(eng::Engine& engine);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Each run, once it has ended (the next scene, or Finish).
    std::function<void(const RecordedRun&)> onFinished;
    // The game is closing: a run under way is kept up to its last frame.
    void Finish();
    // A run is being recorded now; its replay so far, as if it ended with the last frame run.
    bool recording() const { return recording_; }
    RecordedRun SoFar() const;
    // While paused (a replay being watched) no run is recorded.
    void SetPaused(bool paused) { paused_ = paused; }
    // The recorder of the running game, if it has one (the game-over panel's Watch replay).
    static RunRecorder* Current();

    // InputObserver.
    void KeyChanged(eng::KeyCode k, bool down) override;
    void MouseChanged(Mouse what, eng::Vector2 pos) override;
    void TouchChanged(int fingerId, eng::TouchPhase phase, eng::Vector2 pos) override;
    void FocusChanged(bool focused) override;
    void PadButtonChanged(eng::PadButton b, bool down) override;
    void PadAxisChanged(eng::PadAxis a, float value) override;

    // "16.7": a frame length in ticks as the script's step verb writes it.
    static std::string StepText(std::int64_t ticks);
    static std::int64_t Ticks(double seconds);
    static double Seconds(std::int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

private:
    void SceneLoading(const std::string& name);
    void SceneLoaded();
    void FrameBegins();
    void End(std::int64_t frames);
    void Line(const std::string& text);
    void Note(const std::string& text);  // a comment line at this frame
    void SamplePath();

    eng::Engine& engine_;
    std::function<void(const std::string&)> previousLoading_;
    std::function<void(const eng::Scene&)> previousLoaded_;
    std::shared_ptr<void> aliveHook_;
    // Taken as every scene begins to load, kept if it turns out to be a run.
    ReplayHeader pending_;
    std::int64_t runsBefore_ = 0;
    bool recording_ = false;
    ReplayHeader header_;
    std::string body_;
    std::int64_t startFrame_ = 0;  // the frame whose end built the run's scene
    std::int64_t lastTicks_ = -1;
    int screenW_ = 0, screenH_ = 0;
    bool firstFrame_ = false;
    bool mouseHeld_ = false;
    bool paused_ = false;
    bool adShowing_ = false;
    GhostPath path_;
    eng::Ref<PlayerControllerV2> runner_;
    eng::Ref<FloatingOrigin> origin_;
};

// Asks the platform to show a replay (the game-over panel's Watch replay): taken before the next
// frame by whoever can show one (the window, the page); nobody takes it headless.
class WatchRequest {
public:
    // The run being recorded, as it is now: false (nothing asked) when there is none.
    static bool AskForThisRun();
    static void Ask(std::string text);
    static bool pending() { return !Text().empty(); }
    static std::string Take();

private:
    static std::string& Text();
};

}  // namespace game
