/*
 * Plays a recorded run inside the player's own session and then puts that session back. Begin sets
 * aside the player's store, ad settings and seeds, installs the replay's, loads its scene and
 * creates the script player. Around each frame BeforeFrame feeds the recorded input and picks the
 * frame's length, and AfterFrame carries out a leave asked for meanwhile. Leave undoes what Begin
 * set up, in an order that keeps the engine on a live store.
 */
#include "platform/headless/replay_watcher.h"

#include "engine/ads/ad_network.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "game/replay/ghost_race.h"
#include "game/replay/run_recorder.h"
#include "game/run/player_manager.h"
#include "game/run/score.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/script_player.h"

namespace headless {

// recorder may be null; each use of it is guarded.
ReplayWatcher::ReplayWatcher(eng::Engine& engine, game::RunRecorder* recorder)
    : engine_(engine), recorder_(recorder) {}

ReplayWatcher::~ReplayWatcher() {
    // The engine still holds a pointer to store_, which dies with this object, so it must get the
    // player's store back first.
    if (watching_ && playerStore_) engine_.SetPrefs(playerStore_);
}

bool ReplayWatcher::Begin(const std::string& text, const std::string& name, std::string* why) {
    game::ReplayHeader header;
    std::vector<ScriptEvent> events;
    // The replay's text and scene are checked before anything changes, so a false return leaves
    // the player's session as it was. why may be null.
    if (std::string error = ParseReplay(text, name, header, events); !error.empty()) {
        if (why) *why = error;
        return false;
    }
    if (!engine_.HasScene(header.scene)) {
        if (why) *why = name + ": the replay's scene '" + header.scene + "' is not in this game";
        return false;
    }
    // The player's run, if one is under way, ends here and is kept; the watched one is not.
    if (recorder_) {
        recorder_->Finish();
        recorder_->SetPaused(true);
    }
    // When one replay starts during another, the current store, ads and seeds are the first
    // replay's; saving them would lose the player's.
    if (!watching_) {
        playerStore_ = &engine_.prefs();
        playerAds_ = eng::ads::AdNetwork::Instance().GetSettings();
        playerSeeds_ = game::RunSeeds::Save();
    }
    header_ = std::move(header);
    // A store of the run's own, in memory: what the watched run banks or counts goes nowhere.
    store_ = std::make_unique<eng::PrefStore>("");
    HeadlessOptions setUp;
    ApplyReplayHeader(header_, setUp);
    ApplyPrefSettings(setUp.prefs, *store_);
    engine_.SetPrefs(store_.get());
    eng::ads::AdSettings ads = AdSettingsFrom(setUp, header_.adAutoClose);
    ads.seed = header_.adSeed;
    eng::ads::AdNetwork::Reset(ads);
    // The run is the first of its own process: the seed the header gives is the track's, however
    // many runs the player has begun in this one.
    game::RunSeeds::ResetToProcessStart();
    game::RunSeeds::SetBase(header_.seed);
    // The run plays its own seed: whatever the player was in (a daily run, a race) is set aside.
    game::RunSeeds::LeaveRuns();
    game::GhostRace::SetWatching(true);  // and no ghost runs beside it
    // Comes after LeaveRuns, which sets a daily run aside and would do so to this one too.
    if (header_.daily) {
        game::RunSeeds::SetToday(header_.date);
        game::RunSeeds::ArmDaily();
    }
    game::Score::scoreCount = header_.processScore;
    game::Score::stopWatchActive = header_.stopWatch;
    game::PlayerManager::gameOver = header_.gameOver;
    game::PlayerManager::isGameStarted = header_.gameStarted;
    // Keys the player holds at this moment must not carry over into the recorded run.
    engine_.input().ReleaseAll();
    engine_.SetFrameClock(header_.clock);
    // Store, seeds, game state and clock are set by now, so the scene starts up under the replay's
    // conditions.
    engine_.LoadSceneNow(header_.scene);
    engine_.input().IgnorePressesUntil(header_.ignorePressesUntil);
    // Taken after the load: all replay frames are counted from here, whatever the engine had run
    // before.
    startFrame_ = engine_.frameCount();
    frames_ = header_.frames;
    player_ = std::make_unique<ScriptPlayer>(std::move(events), name);
    player_->SetFrameOffset(startFrame_);
    watching_ = true;
    leaveAsked_ = false;
    engine_.log().Write(eng::LogLevel::Info,
                        "Watching a replay of " + header_.scene + " (" + std::to_string(frames_) + " frames)",
                        engine_.frameCount());
    return true;
}

void ReplayWatcher::BeginAskedFor() {
    if (!game::WatchRequest::pending()) return;
    std::string why;
    // A replay that cannot start is only logged, and the game goes on.
    if (!Begin(game::WatchRequest::Take(), "this run", &why))
        engine_.log().Write(eng::LogLevel::Error, "Watch replay: " + why, engine_.frameCount());
}

double ReplayWatcher::BeforeFrame(double dt) {
    if (!watching_) return dt;
    if (over()) return 0;  // the run's last picture holds
    player_->FeedBefore(engine_);
    // The coming frame is not counted yet, hence the + 1: with startFrame_ 500 the first call asks
    // for frame 1, where scripts begin.
    return player_->NextStep(engine_.frameCount() + 1 - startFrame_, dt);
}

void ReplayWatcher::AfterFrame() {
    // Leaving waits for the end of the frame, so the scene and player_ are not replaced while the
    // frame still uses them.
    if (watching_ && leaveAsked_) Leave();
}

void ReplayWatcher::Leave() {
    if (!watching_) return;
    watching_ = leaveAsked_ = false;
    engine_.input().ReleaseAll();
    // Has to precede store_.reset() below, or the engine would point at a destroyed store.
    engine_.SetPrefs(playerStore_);
    game::RunSeeds::Restore(playerSeeds_);
    game::GhostRace::SetWatching(false);
    eng::ads::AdNetwork::Reset(playerAds_);
    if (recorder_) recorder_->SetPaused(false);
    // Loaded after the player's store, seeds and ads are back, so the exit scene sees those and
    // not the replay's.
    engine_.LoadSceneNow(kExitScene);
    store_.reset();
    player_.reset();
    speed_ = 1;
}

void ReplayWatcher::SetSpeed(int speed) {
    // A speed not listed in kSpeeds is ignored and the current one stays.
    for (int s : kSpeeds)
        if (s == speed) speed_ = speed;
}

void ReplayWatcher::Key(eng::KeyCode k) {
    switch (k) {
        case eng::KeyCode::Escape:
            RequestLeave();
            break;
        case eng::KeyCode::Alpha1:
            SetSpeed(1);
            break;
        case eng::KeyCode::Alpha2:
            SetSpeed(2);
            break;
        case eng::KeyCode::Alpha4:
            SetSpeed(4);
            break;
        case eng::KeyCode::Space:
        case eng::KeyCode::Tab:
            NextSpeed();
            break;
        default:
            break;
    }
}

void ReplayWatcher::Choose(int control) {
    // Zero leaves; other numbers are taken as the speed itself, so 4 means four times.
    if (control == 0)
        RequestLeave();
    else
        SetSpeed(control);
}

void ReplayWatcher::NextSpeed() {
    // Goes 1, 2, 4 and back to 1.
    speed_ = speed_ == 1 ? 2 : speed_ == 2 ? 4 : 1;
}

double ReplayWatcher::progress() const {
    // Also keeps a replay of zero frames from dividing by zero below.
    if (!watching_ || frames_ <= 0) return 1;
    const double done =
        static_cast<double>(engine_.frameCount() - startFrame_) / static_cast<double>(frames_);
    // 150 frames into 600 give 0.25. The cap holds the result at 1 if the engine counts on past
    // the end.
    return done < 1 ? done : 1;
}

bool ReplayWatcher::over() const {
    // True as well when nothing is being watched.
    return !watching_ || engine_.frameCount() - startFrame_ >= frames_;
}

}  // namespace headless
