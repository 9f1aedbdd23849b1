#pragma once
// Every text of every scene shows whole in its box at every window shape, with every balance and
// counter at its largest (2,147,483,647) and the run's score and coins ten digits long: every
// panel, tab and popup is opened at once, so nothing waits for a player to reach it. Measured
// with the metric given (the headless one, or the real fonts the renderer draws with).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/schema/pref_keys.h"
#include "tests/support/fresh_run.h"

namespace textfit {

namespace keys = game::keys;

// The stored numbers a player sees on a screen.
inline const char* const kShownNumbers[] = {keys::InGameCurrency,
                                            keys::TotalGems,
                                            keys::LoveCoin,
                                            keys::PlayAgainCoinNum,
                                            keys::HighScore,
                                            keys::HeadStartNum,
                                            keys::ScoreBoosterNum,
                                            keys::LootBoxNum,
                                            keys::MagnetTakeNum,
                                            keys::GliderTakeNum,
                                            keys::ScoreMultiplierTakenNum,
                                            keys::LootBoxOpenNum,
                                            keys::GemTakeNum,
                                            keys::PlayAgainTakeNum,
                                            keys::CostumeTakeNum,
                                            keys::HeadStartTakeNum,
                                            keys::ScoreBoosterTakeNum};
constexpr int kLargest = 2147483647;
inline const std::string kTenDigits = "2147483647";

struct Size {
    float w, h;
};
inline const Size kSizes[] = {{1080, 1920}, {540, 960}, {1280, 720}, {400, 1000}, {1920, 1080}, {844, 390}};

inline void OpenEverything(eng::GameObject& g) {
    if (!g.GetComponent<eng::RectTransform>()) return;
    if (!g.activeSelf()) g.SetActive(true);
    for (eng::Transform* c : g.transform().children()) OpenEverything(c->gameObject());
}

// measure: the UI's metric (empty for the headless one).
inline void ExpectEveryTextFits(const std::function<float(const std::string&, int, bool)>& measure) {
    // A text that is a number, maybe with a sign of what it counts ("x5", "/10", "12 s").
    const std::regex number("^[0-9]+$");
    const std::regex runNumber(
        "(ScorePanel/Score|InGameStuff/Coins|GameOverPanel/Score|GameOverPanel/Coins)$");
    for (const std::string& scene : content::SceneOrder()) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(scene + " at " + std::to_string(static_cast<int>(size.w)) + "x" +
                         std::to_string(static_cast<int>(size.h)));
            testsupport::StartFreshRun();
            eng::PrefStore store("");
            for (const char* key : kShownNumbers) store.SetInt(key, kLargest);
            eng::Engine engine(std::make_unique<eng::VirtualClock>());
            engine.SetPrefs(&store);
            engine.ui().screenSize = {size.w, size.h};
            engine.ui().measureText = measure;
            content::RegisterScenes(engine);
            engine.LoadSceneNow(scene);
            engine.Frame(1.0 / 60);
            std::vector<eng::GameObject*> roots;
            for (eng::GameObject* g : engine.objects())
                if (g->IsAlive() && !g->transform().parent()) roots.push_back(g);
            for (eng::GameObject* root : roots) OpenEverything(*root);
            // Half a second: counters that pop when they change settle, boxes that size themselves to
            // their text follow it.
            for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
            int checked = 0;
            // Numbers the game bounds itself, not stored ones: the countdowns' seconds, the score
            // multiplier, a continue's price, a mission's reward (they read the largest value
            // only because the stores they are worked out from do here). The score panel sizes
            // itself to its score (its own test shows it), one frame behind a stopped run's.
            const std::regex bounded(
                "(Countdown|InGameStuff/Multiplier|ContinueMenu/Price|Claim/Reward|ScorePanel/Score)$");
            for (eng::GameObject* g : engine.objects()) {
                auto* text = g->IsAlive() && g->activeInHierarchy() ? g->GetComponent<eng::Text>() : nullptr;
                if (!text || !text->enabled() || text->text.empty() || text->color.a <= 0) continue;
                // The run's own numbers (its coins, and its score and coins on the game-over panel) are
                // not stored before the run ends: they get the largest value here.
                const std::string path = eng::UiSystem::PathOf(*g);
                // The page's faces carry printable ASCII only (tools/fonts): anything else would show '?'.
                EXPECT_TRUE(std::all_of(text->text.begin(), text->text.end(),
                                        [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }))
                    << path << " \"" << text->text << "\" has a character past printable ASCII";
                if (std::regex_search(path, bounded)) continue;
                if (std::regex_match(text->text, number) && std::regex_search(path, runNumber))
                    text->text = kTenDigits;
                ++checked;
                EXPECT_TRUE(text->Fits())
                    << path << " \"" << text->text << "\" (size " << text->fontSize << ")";
            }
            EXPECT_GT(checked, 0);
        }
    }
}

}  // namespace textfit
