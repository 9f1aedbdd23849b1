#pragma once
// Watching a replay in the window or the page: the recorded run plays again in the running game,
// from its header's store, clock and run state, its events fed between frames as they were
// recorded, at 1x, 2x or 4x. Nothing it shows reaches the player's progress: the store is one in
// memory filled from the header (coins, missions and bests go there and are dropped), the player's
// own presses go to the watch's controls and never to the game, and the recorder keeps nothing.
// Leaving puts the player's store, seeds and ads network back and opens the menu.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_settings.h"
#include "engine/input/key_code.h"
#include "game/replay/replay_header.h"
#include "game/run/run_seeds.h"
#include "platform/headless/input_script.h"

namespace eng {
class Engine;
class PrefStore;
}  // namespace eng

namespace game {
class RunRecorder;
}

namespace headless {

class ScriptPlayer;

class ReplayWatcher {
public:
    static constexpr int kSpeeds[] = {1, 2, 4};
    // The scene the player comes back to.
    static constexpr const char* kExitScene = "Menu";

    explicit ReplayWatcher(eng::Engine& engine, game::RunRecorder* recorder = nullptr);
    ~ReplayWatcher();
    ReplayWatcher(const ReplayWatcher&) = delete;
    ReplayWatcher& operator=(const ReplayWatcher&) = delete;

    // Starts watching a replay's text; false and *why when it cannot play (another build, damage).
    // `name` names it in the messages.
    bool Begin(const std::string& text, const std::string& name, std::string* why);
    // Goes back to the player's own game (the menu). Nothing when not watching.
    void Leave();
    bool watching() const { return watching_; }

    // The platform's frame loop, while watching: the engine frames to run for one shown frame.
    int framesPerShownFrame() const { return watching_ ? speed_ : 1; }
    // Before each engine frame: feeds the replay's input for it; returns the frame's length (its
    // recorded one; 0 once the run is over, so the last picture holds).
    double BeforeFrame(double dt);
    // After the frame: a Leave asked for meanwhile happens here, between frames.
    void AfterFrame();

    // The watch's controls (the platform's keys and the bar's buttons).
    int speed() const { return speed_; }
    void SetSpeed(int speed);
    void NextSpeed();
    void RequestLeave() { leaveAsked_ = true; }
    // A key the player pressed while watching: Escape leaves, 1, 2 and 4 choose the speed, Space or
    // Tab takes the next one; the others do nothing.
    void Key(eng::KeyCode k);
    // A control of the bar: a speed (1, 2, 4), 0 to leave; anything else does nothing.
    void Choose(int control);
    // 0..1: how far into the run; 1 once it is over.
    double progress() const;
    bool over() const;
    // Asked to watch from inside the game (the game-over panel's Watch replay): begun by the
    // platform before the next frame.
    void BeginAskedFor();

private:
    eng::Engine& engine_;
    game::RunRecorder* recorder_;
    bool watching_ = false, leaveAsked_ = false;
    int speed_ = 1;
    game::ReplayHeader header_;
    std::unique_ptr<ScriptPlayer> player_;
    std::unique_ptr<eng::PrefStore> store_;
    eng::PrefStore* playerStore_ = nullptr;
    eng::ads::AdSettings playerAds_;
    game::RunSeeds::State playerSeeds_;
    std::int64_t startFrame_ = 0, frames_ = 0;
};

}  // namespace headless
