/*
 * Turns a run into replay text while it is played. SceneLoading snapshots the state a scene starts
 * from, and SceneLoaded keeps that snapshot only if a run was begun in between. From then on the
 * input callbacks and FrameBegins append lines to one body, stamped with frames counted from the
 * run's start, while the runner's path is sampled beside it. End joins header, body, path and
 * trailer and hands the result to onFinished. The engine's callbacks reach into the recorder, so
 * its destructor has to cut them off.
 */
#include "game/replay/run_recorder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/ads/ad_network.h"
#include "engine/input/input_state.h"
#include "engine/net/network.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/text/float_chars.h"
#include "engine/ui/ui_system.h"
#include "game/run/game_manager.h"
#include "game/run/player_manager.h"
#include "game/run/run_seeds.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "game/track/floating_origin.h"

namespace game {

namespace {

std::string Point(eng::Vector2 p) {
    return eng::FloatText(p.x) + " " + eng::FloatText(p.y);
}

const char* PhaseName(eng::TouchPhase p) {
    switch (p) {
        case eng::TouchPhase::Began:
            return "began";
        case eng::TouchPhase::Moved:
            return "moved";
        case eng::TouchPhase::Stationary:
            return "stationary";
        case eng::TouchPhase::Ended:
            return "ended";
        case eng::TouchPhase::Canceled:
            return "cancelled";
    }
    return "began";
}

// The store's values as one map, as the store's own file would hold them.
std::map<std::string, eng::PrefValue> StoreValues(eng::PrefStore& store) {
    std::map<std::string, eng::PrefValue> out;
    for (const auto& [k, v] : store.Ints()) out[k] = v;
    for (const auto& [k, v] : store.Floats()) out[k] = v;
    for (const auto& [k, v] : store.Strings()) out[k] = v;
    return out;
}

// The recorder a hook belongs to, cleared when it goes: hooks cannot be taken off the engine.
struct Alive {
    RunRecorder* recorder = nullptr;
};

// Set by the newest recorder; a destructor clears it only if it still points to that recorder.
RunRecorder* current = nullptr;

// The runner is down: the continue offer is up, or the run is over.
bool RunEndsCrashed() {
    GameManager* gm = GameManager::Instance.get();
    return gm && (gm->runOver() || (gm->continueMenu && gm->continueMenu->activeInHierarchy()));
}

}  // namespace

RunRecorder* RunRecorder::Current() {
    return current;
}

std::string& WatchRequest::Text() {
    static std::string text;
    return text;
}

void WatchRequest::Ask(std::string text) {
    Text() = std::move(text);
}

// The exchange leaves the text empty, so a request is handed out once and pending() turns false.
std::string WatchRequest::Take() {
    return std::exchange(Text(), std::string());
}

bool WatchRequest::AskForThisRun() {
    RunRecorder* r = RunRecorder::Current();
    if (!r || !r->recording()) return false;
    Ask(r->SoFar().text);
    return true;
}

// Builds the text afresh and leaves the parts as they are, so recording goes on after WatchRequest
// has taken its copy.
RecordedRun RunRecorder::SoFar() const {
    RecordedRun run;
    const std::int64_t frames = engine_.frameCount() - startFrame_;
    run.text = header_.Lines() + body_ + path_.Lines(RunEndsCrashed()) +
               ReplayHeader::Trailer(frames, Score::scoreCount);
    run.scene = header_.scene;
    run.seed = header_.seed;
    run.daily = header_.daily;
    run.date = header_.date;
    run.score = Score::scoreCount;
    run.frames = frames;
    return run;
}

// Rounds to the nearest tick: 0.01667 seconds is 166.7 ticks, kept as 167, which StepText writes
// as "16.7".
std::int64_t RunRecorder::Ticks(double seconds) {
    return std::llround(seconds * kTicksPerSecond);
}

// Splits whole ticks into milliseconds and one decimal, with no floating point to round again.
// Expects zero or more ticks.
std::string RunRecorder::StepText(std::int64_t ticks) {
    return std::to_string(ticks / 10) + "." + std::to_string(ticks % 10);
}

RunRecorder::RunRecorder(eng::Engine& engine) : engine_(engine) {
    current = this;
    engine.input().SetObserver(this);
    // The handler already there is kept and called first, so hooking on here does not silence it.
    previousLoading_ = engine.onSceneLoading;
    engine.onSceneLoading = [this](const std::string& name) {
        if (previousLoading_) previousLoading_(name);
        SceneLoading(name);
    };
    previousLoaded_ = engine.onSceneLoaded;
    engine.onSceneLoaded = [this](const eng::Scene& s) {
        if (previousLoaded_) previousLoaded_(s);
        SceneLoaded();
    };
    // The hook shares ownership of this small object instead of capturing the recorder, so it can
    // still run, and do nothing, after the recorder is gone.
    auto alive = std::make_shared<Alive>();
    alive->recorder = this;
    engine.frameStartHooks.push_back([alive] {
        if (alive->recorder) alive->recorder->FrameBegins();
    });
    // Kept so the destructor can let go of the hook.
    aliveHook_ = alive;
    // The ads' story as notes at their frames (loaded, shown, paid, closed): a replay that goes
    // otherwise can be read against them.
    engine.log().SetListener([this](const std::string& text) {
        if (!recording_) return;
        static const char* kMarks[] = {" is loaded",       " ad loaded",        " paid ",
                                       "granted a reward", "Rewarded the user", "content closed",
                                       "failed to load"};
        // The first mark found ends the search, so a log text that holds several still gives one
        // note.
        for (const char* mark : kMarks)
            if (text.find(mark) != std::string::npos) {
                Note("ad: " + text);
                return;
            }
    });
    // Presses on an ad are written as script lines, not notes, because a replay has to repeat
    // them.
    eng::ads::AdNetwork::SetPressObserver([this](bool close) {
        if (recording_) Line(close ? "ad close" : "ad tap");
    });
}

RunRecorder::~RunRecorder() {
    engine_.log().SetListener(nullptr);
    if (current == this) current = nullptr;
    std::static_pointer_cast<Alive>(aliveHook_)->recorder = nullptr;
    eng::ads::AdNetwork::SetPressObserver(nullptr);
    // Another observer may have taken the place since; that one is left alone.
    if (engine_.input().observer() == this) engine_.input().SetObserver(nullptr);
    // Puts back the handlers found at construction, so whoever hooked on after this recorder must
    // have gone before it.
    engine_.onSceneLoading = previousLoading_;
    engine_.onSceneLoaded = previousLoaded_;
}

void RunRecorder::SceneLoading(const std::string& name) {
    // The run before ends with the frame before the one that left it: that frame's end is this
    // load, and a replay stops where the run's scene still shows.
    if (recording_) End(engine_.frameCount() - startFrame_ - 1);
    pending_ = ReplayHeader{};
    pending_.version = BuildVersion();
    pending_.scene = name;
    const eng::Vector2 screen = engine_.ui().screenSize;
    pending_.screenWidth = static_cast<int>(screen.x);
    pending_.screenHeight = static_cast<int>(screen.y);
    pending_.clock = engine_.frameClock();
    const eng::ads::AdSettings ads = eng::ads::AdNetwork::Instance().GetSettings();
    pending_.adFill = ads.fillRate;
    pending_.adLatency = ads.loadLatency;
    pending_.adError = ads.errorRate;
    pending_.adLength = ads.adLength;
    pending_.adSeed = ads.seed;
    pending_.adAutoClose = ads.autoClose;
    pending_.online =
        eng::net::Network::InternetReachability() != eng::net::NetworkReachability::NotReachable;
    pending_.processScore = Score::scoreCount;
    pending_.stopWatch = Score::stopWatchActive;
    pending_.gameOver = PlayerManager::gameOver;
    pending_.gameStarted = PlayerManager::isGameStarted;
    pending_.store = StoreValues(engine_.prefs());
    // SceneLoaded compares against this count: if it has moved, building the scene began a run.
    runsBefore_ = RunSeeds::runsBegun();
}

void RunRecorder::SceneLoaded() {
    if (paused_ || RunSeeds::runsBegun() == runsBefore_) return;  // not a run, or one watched
    header_ = std::move(pending_);
    // The seed, the daily mark and the date are read only now, because the run began after the
    // snapshot was taken.
    header_.seed = RunSeeds::runSeed();
    header_.daily = RunSeeds::daily();
    header_.date = header_.daily ? RunSeeds::dailyDate() : "";
    body_.clear();
    recording_ = true;
    startFrame_ = engine_.frameCount();
    // No real frame length matches -1, so the first frame of the run writes its step line.
    lastTicks_ = -1;
    // Starts from the size in the header, so a screen line is written only when the size differs
    // from what the replay already says.
    screenW_ = header_.screenWidth;
    screenH_ = header_.screenHeight;
    firstFrame_ = true;
    mouseHeld_ = false;
    adShowing_ = eng::ads::AdNetwork::Instance().IsShowing();
    path_ = GhostPath{};
    // Forgets the last scene's runner; SamplePath looks for the new one each frame until it is
    // found.
    runner_ = nullptr;
    origin_ = engine_.FindObjectOfType<FloatingOrigin>();
}

void RunRecorder::SamplePath() {
    if (!runner_)
        if (eng::GameObject* player = engine_.FindWithTag("Player"))
            runner_ = player->GetComponent<PlayerControllerV2>();
    const PlayerControllerV2* r = runner_.get();
    if (!r) return;
    using Doing = GhostPath::Doing;
    // The order decides when several hold: gliding beats sliding, and sliding beats being off the
    // ground, so a slide begun in the air counts as Roll. Off the ground counts as Air only while
    // isGameOn is set.
    const Doing doing = r->onGlider                     ? Doing::Glide
                        : r->isSliding                  ? Doing::Roll
                        : r->isGameOn && !r->isGrounded ? Doing::Air
                                                        : Doing::Run;
    const eng::Vector3 at = r->transform().position();
    // Added back to z so that the path is not broken when the origin moves: z 20 with 1000 shifted
    // back is observed as 1020. The sum is made in double to keep its precision over long
    // distances.
    const double shifted = origin_ ? origin_->shiftedBack : 0;
    path_.Observe(r->runTime, static_cast<double>(at.z) + shifted, at.x, at.y, doing);
}

void RunRecorder::FrameBegins() {
    if (!recording_) return;
    SamplePath();  // where the last frame left the runner
    if (firstFrame_) {
        // Set as the frame that built the scene ended, after the header was taken.
        header_.ignorePressesUntil = engine_.input().ignoringPressesUntil();
        firstFrame_ = false;
    }
    // Only a change of length is written: frames of 167, 167 and 168 ticks give two step lines,
    // and a reader keeps the last one until the next.
    const std::int64_t ticks = Ticks(engine_.frameLength());
    if (ticks != lastTicks_) {
        Line("step " + StepText(ticks));
        lastTicks_ = ticks;
    }
    const bool adShowing = eng::ads::AdNetwork::Instance().IsShowing();
    if (adShowing != adShowing_) Note(adShowing ? "ad: shows" : "ad: gone");
    adShowing_ = adShowing;
    const eng::Vector2 screen = engine_.ui().screenSize;
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    if (w != screenW_ || h != screenH_) {
        Line("screen " + std::to_string(w) + " " + std::to_string(h));
        screenW_ = w;
        screenH_ = h;
    }
}

// Counts up to the current frame, where SceneLoading leaves one off. A second call does nothing,
// since End clears recording_.
void RunRecorder::Finish() {
    if (recording_) End(engine_.frameCount() - startFrame_);
}

// SoFar counts to the current frame, and the text is joined again when the caller's count differs,
// because the trailer holds that number. With a start at frame 100 and a load at 160, SoFar says
// 60 and SceneLoading passes 59. A load in the very frame that built the run would pass -1, which
// becomes 0.
void RunRecorder::End(std::int64_t frames) {
    RecordedRun run = SoFar();
    if (frames < 0) frames = 0;
    if (frames != run.frames) {
        run.frames = frames;
        run.text = header_.Lines() + body_ + path_.Lines(RunEndsCrashed()) +
                   ReplayHeader::Trailer(frames, Score::scoreCount);
    }
    // Cleared before the callback, so onFinished finds the recorder idle with its body and path
    // emptied; the run it gets is a separate copy.
    recording_ = false;
    body_.clear();
    path_ = GhostPath{};
    if (onFinished) onFinished(run);
}

void RunRecorder::Note(const std::string& text) {
    // Notes never hold a line break: they are one comment line each.
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    // The leading '#' makes it a comment to the script's readers, while the frame number lets it
    // be matched with the script lines around it.
    body_ += "# " + std::to_string(engine_.inputFrame() - startFrame_) + " " + line + "\n";
}

void RunRecorder::Line(const std::string& text) {
    // Uses the engine's input frame, not its frame count, so each line names the frame its input
    // belongs to. Lines are appended as they come, which keeps the order of events within one
    // frame.
    body_ += std::to_string(engine_.inputFrame() - startFrame_);
    body_ += ' ';
    body_ += text;
    body_ += '\n';
}

void RunRecorder::KeyChanged(eng::KeyCode k, bool down) {
    // F11 is left out of the replay on purpose, as is a key with no identity.
    if (!recording_ || k == eng::KeyCode::None || k == eng::KeyCode::F11) return;
    Line(std::string("key ") + (down ? "down " : "up ") + eng::KeyName(k));
}

void RunRecorder::MouseChanged(Mouse what, eng::Vector2 pos) {
    if (!recording_) return;
    switch (what) {
        case Mouse::Down:
            // Tracked so that moves are written only between a press and its release; SceneLoaded
            // resets it for each run.
            mouseHeld_ = true;
            Line("mouse down " + Point(pos));
            break;
        case Mouse::Move:
            // A move with the button up only moves the hover: nothing a run reads.
            if (mouseHeld_) Line("mouse move " + Point(pos));
            break;
        case Mouse::Up:
            mouseHeld_ = false;
            Line("mouse up " + Point(pos));
            break;
    }
}

void RunRecorder::TouchChanged(int fingerId, eng::TouchPhase phase, eng::Vector2 pos) {
    if (!recording_) return;
    std::string line = std::string("touch ") + PhaseName(phase) + " " + Point(pos);
    // Finger 0 is left unsaid: its line ends with the position, while finger 1 adds " 1".
    if (fingerId != 0) line += " " + std::to_string(fingerId);
    Line(line);
}

void RunRecorder::FocusChanged(bool focused) {
    if (recording_) Line(focused ? "focus gained" : "focus lost");
}

void RunRecorder::PadButtonChanged(eng::PadButton b, bool down) {
    // Relies on the order of the enum: StickLeft and whatever follows it are dropped along with
    // None.
    if (!recording_ || b == eng::PadButton::None || b >= eng::PadButton::StickLeft) return;
    Line(std::string("pad ") + (down ? "down " : "up ") + eng::PadButtonName(b));
}

void RunRecorder::PadAxisChanged(eng::PadAxis a, float value) {
    // Count is the number of axes and not an axis itself, so it has no line to write.
    if (!recording_ || a == eng::PadAxis::Count) return;
    // As the input reads it: NaN is a stick at rest, and nothing lies past the ends.
    value = value == value ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    Line("pad axis " + eng::PadAxisName(a) + " " + eng::FloatText(value));
}

}  // namespace game
