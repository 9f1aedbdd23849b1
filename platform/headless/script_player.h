#pragma once
// Plays an input script into the engine: before each frame's callbacks it feeds the input layer
// what the script says for that frame, as a player's hands would.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/input_script.h"

namespace eng {
class Engine;
class Button;
class Slider;
}  // namespace eng

namespace headless {

class ScriptPlayer {
public:
    // `scriptName` names the script in the faults.
    explicit ScriptPlayer(std::vector<ScriptEvent> events, std::string scriptName = "script");

    // Feeds the input for the frame now beginning (engine.frameCount() already counts it): call
    // it from a frame-start hook, so what it logs carries that frame's number.
    void Feed(eng::Engine& engine);
    // Between frames, as a window's events arrive: feeds the input for the frame about to begin
    // (a replay plays its recorded events so, as they were recorded).
    void FeedBefore(eng::Engine& engine);
    // The length of each frame, asked in order: the script's last `step` at or before it, else
    // `otherwise`.
    double NextStep(std::int64_t frame, double otherwise);
    bool hasSteps() const { return !steps_.empty(); }
    // The script's frame 1 is the engine's frame offset + 1 (a replay watched mid-session).
    void SetFrameOffset(std::int64_t offset) { offset_ = offset; }

    // Script lines after this frame are never played.
    std::int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    int swipes(SwipeDirection d) const { return swipes_[static_cast<int>(d)]; }
    // Lines whose target does not exist at all: "FILE:LINE: no object 'X' at frame N". A target
    // that exists but cannot be used now is only an error line in the log, as a player's miss is.
    const std::vector<std::string>& faults() const { return faults_; }

    // The slider a script line means: by path, or the first active one bound to "@Name".
    static eng::Slider* FindSlider(eng::Engine& engine, const std::string& pathOrBinding);

private:
    // A low-level pointer step: press, move or release at a position.
    struct PointerStep {
        enum Kind { Down, Move, Up } kind;
        eng::Vector2 position;
    };

    void FeedFrame(eng::Engine& engine, std::int64_t frame);
    void Play(eng::Engine& engine, const ScriptEvent& e, std::int64_t frame);
    void Click(eng::Engine& engine, const ScriptEvent& e, std::int64_t frame);
    void SetSlider(eng::Engine& engine, const ScriptEvent& e);
    void Schedule(std::int64_t frame, PointerStep step) { pointer_[frame].push_back(step); }

    void NoObject(eng::Engine& engine, const ScriptEvent& e);

    std::vector<ScriptEvent> events_;
    std::string scriptName_;
    std::vector<std::string> faults_;
    std::size_t next_ = 0;
    std::multimap<std::int64_t, eng::KeyCode> keyUps_;  // releases of key-taps
    std::map<std::int64_t, std::vector<PointerStep>> pointer_;
    int swipes_[4] = {0, 0, 0, 0};
    std::vector<std::pair<std::int64_t, std::int64_t>> steps_;  // (from frame, ticks), by frame
    std::size_t stepAt_ = 0;
    double step_ = 0;
    bool hasStep_ = false;
    std::int64_t offset_ = 0;
};

}  // namespace headless
