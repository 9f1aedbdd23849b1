// The menu's displays: each text shows its stored number and follows it every frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/progression/currency_ui_manager.h"
#include "game/progression/main_menu_home.h"
#include "game/progression/main_menu_ui.h"

namespace {

struct Display {
    const char* key;
    // Adds the displaying component to obj and wires it to text.
    std::function<void(eng::GameObject& obj, eng::Text& text)> attach;
};

const Display kDisplays[] = {
    {"InGameCurrency",
     [](eng::GameObject& g, eng::Text& t) { g.AddComponent<game::CurrencyUIManager>().gemCoinText = &t; }},
    {"PlayAgainCoinNum",
     [](eng::GameObject& g, eng::Text& t) {
         g.AddComponent<game::CurrencyUIManager>().playAgainCoinText = &t;
     }},
    {"TotalGems",
     [](eng::GameObject& g, eng::Text& t) { g.AddComponent<game::MainMenuHome>().gemsText = &t; }},
    {"LoveCoin",
     [](eng::GameObject& g, eng::Text& t) { g.AddComponent<game::MainMenuHome>().loveText = &t; }},
    {"HighScore",
     [](eng::GameObject& g, eng::Text& t) { g.AddComponent<game::MainMenuUI>().highScoreText = &t; }},
};

TEST(MenuDisplays, EachShowsItsKeyInDecimalEveryFrame) {
    for (const Display& d : kDisplays) {
        SCOPED_TRACE(d.key);
        eng::Engine engine(std::make_unique<eng::VirtualClock>());
        // The other keys hold a value, so a display wired to the wrong key shows it; its own
        // key is never written and reads as 0.
        for (const char* other : {"InGameCurrency", "PlayAgainCoinNum", "TotalGems", "LoveCoin", "HighScore"})
            if (std::string(other) != d.key) engine.prefs().SetInt(other, 999);

        engine.BeginBuild();
        auto& text = eng::GameObject::Create("Value").AddComponent<eng::Text>();
        text.text = "stale";
        d.attach(eng::GameObject::Create("Display"), text);
        engine.EndBuild();

        engine.Frame(1.0 / 60);
        EXPECT_EQ(text.text, "0");
        engine.prefs().SetInt(d.key, 1234567);
        engine.Frame(1.0 / 60);
        EXPECT_EQ(text.text, "1234567");
        engine.prefs().SetInt(d.key, -42);  // nothing clamps a stored value
        engine.Frame(1.0 / 60);
        EXPECT_EQ(text.text, "-42");
    }
}

}  // namespace
