/*
 * Steps the run scene for the tests in frames of a sixtieth of a second, feeds it mouse presses
 * and reads back its objects, prefs and sounds. Setup resets the shared state and registers the
 * scenes before it loads one. Each load arms a three-frame sweep, carried out by Frames, that
 * strips obstacles and the tiles' pickups, so that a run meets what its test places. Presses go
 * through the engine's input and need frames to act, while a crash or a pref is set directly.
 */
#include "run_scene_support.h"

#include <algorithm>

#include "content/content.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/physics/collider.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/ads/ad_network_link.h"
#include "game/pickups/gem.h"
#include "game/pickups/glider.h"
#include "game/pickups/loot_box.h"
#include "game/pickups/magnet.h"
#include "game/pickups/play_again_coin.h"
#include "game/pickups/score_multiplier.h"
#include "game/run/game_manager.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "game/track/obstacle.h"
#include "game/track/tile.h"
#include "tests/support/fresh_run.h"

namespace content::testing {

eng::ads::AdSettings RunSceneTest::AdSettings() const {
    eng::ads::AdSettings s;
    s.loadLatency = 0.5;
    s.adLength = 5;
    // Tests wait for an ad to end without pressing anything.
    s.autoClose = true;
    return s;
}

void RunSceneTest::SetUp() {
    // What a fresh process starts with.
    net = &testsupport::StartFreshRun(AdSettings());
    game::AdNetworkLink::Attach(engine);
    content::RegisterScenes(engine);
    // Tiles make their obstacles in their first frames; sweep a few after every load.
    engine.onSceneLoaded = [this](const eng::Scene&) { disarmFrames_ = 3; };
    // Comes before the load, so that what it sets is in place when the scene starts.
    Prepare();
    engine.LoadSceneNow(scene);
    Frames(1);
}

void RunSceneTest::TearDown() {
    eng::ads::AdNetwork::Reset();
    // The flag is static and outlives the scene, so a test that ends mid-run would leave it on for
    // the next.
    game::Score::stopWatchActive = false;
}

namespace {

template <class... Pickup>
void DestroyAll(eng::GameObject& g) {
    auto one = [&g](auto* c) {
        if (c) eng::Destroy(*c);
    };
    (one(g.GetComponent<Pickup>()), ...);
}

void DisarmPickups(eng::GameObject& g) {
    DestroyAll<game::Magnet, game::Glider, game::ScoreMultiplier, game::Gem, game::LootBox,
               game::PlayAgainCoin>(g);
}

}  // namespace

void RunSceneTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine.Frame(1.0 / 60);
        if (disarmFrames_ > 0) {
            // Obstacles go wherever they hang, tile or not, so a test places its own once these
            // frames are over.
            --disarmFrames_;
            for (eng::GameObject* g : engine.objects()) {
                // The track's power-ups and items too: they change the run only when a test says.
                if (g->transform().root()->gameObject().GetComponent<game::Tile>()) DisarmPickups(*g);
                auto obstacles = g->GetComponents<game::Obstacle>();
                if (obstacles.empty()) continue;
                // The colliders would outlive the destroyed component and could still be hit.
                for (eng::Collider* c : g->GetComponents<eng::Collider>()) c->SetEnabled(false);
                for (game::Obstacle* o : obstacles) eng::Destroy(*o);
            }
        }
    }
}

// Checks before each frame, so a condition already true costs none. It steps the engine directly,
// without the sweep: after a load, call Frames first.
bool RunSceneTest::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        engine.Frame(1.0 / 60);
    }
    return done();
}

void RunSceneTest::Tap(int holdFrames) {
    const eng::Vector2 centre = engine.ui().screenSize * 0.5f;
    engine.input().MouseDown(centre);
    Frames(holdFrames);
    engine.input().MouseUp(centre);
    Frames(2);
}

// Presses only where a finger could: a hidden, disabled or covered button, or a suspended engine,
// gives false and no frame passes. A press takes two frames.
bool RunSceneTest::Click(const std::string& binding) {
    eng::Button* button = engine.ui().FindButton("@" + binding);
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return false;
    if (engine.isSuspended && engine.isSuspended()) return false;
    const eng::Vector2 at = button->GetComponent<eng::RectTransform>()->ScreenRect().center();
    if (engine.ui().ButtonAt(at) != button) return false;
    engine.input().MouseDown(at);
    Frames(1);
    engine.input().MouseUp(at);
    Frames(1);
    return true;
}

// Skips the collision and runs no frame; effects that need one show after Frames(1).
void RunSceneTest::Crash() {
    game::GameManager::Instance->GameOver();
}

eng::GameObject* RunSceneTest::Find(const std::string& path) {
    return engine.ui().FindByPath(path);
}

bool RunSceneTest::Shown(const std::string& path) {
    eng::GameObject* g = Find(path);
    return g && g->activeInHierarchy();
}

game::PlayerControllerV2* RunSceneTest::Runner() {
    eng::GameObject* player = eng::GameObject::FindWithTag("Player");
    return player ? player->GetComponent<game::PlayerControllerV2>() : nullptr;
}

// A key never stored reads as 0.
int RunSceneTest::Pref(const std::string& key) {
    return eng::PlayerPrefs::GetInt(key, 0);
}

void RunSceneTest::SetPref(const std::string& key, int value) {
    eng::PlayerPrefs::SetInt(key, value);
}

// Counts starts, so a sound begun twice counts as 2.
int RunSceneTest::SoundsStarted(const std::string& name) {
    const auto& started = engine.audio().started();
    return static_cast<int>(
        std::count_if(started.begin(), started.end(), [&](const auto& s) { return s.name == name; }));
}

}  // namespace content::testing
