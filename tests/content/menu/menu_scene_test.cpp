// The "Menu" scene as a player meets it: taps on the screen, the map choice across restarts,
// the balances, the panels, and a layout that fits a phone held upright.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace {

// Plays the menu through simulated touches on a virtual clock, with preferences kept in a real
// file. Each test starts from an empty store, and a restart destroys both engine and store, so
// only the file can carry a choice across. Taps go in as screen positions and land on whatever
// lies on top, which lets the tests tell a covered button from a reachable one. Results are read
// from the active scene, the objects, the store and the list of started sounds.
class MenuSceneTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it, since the engine works with a
    // plain pointer to this store.
    std::unique_ptr<eng::PrefStore> store;
    std::unique_ptr<eng::Engine> engine;
    // The process id keeps test processes running side by side from sharing one file.
    const std::string prefsPath = ::testing::TempDir() + "menu_scene_prefs_" + std::to_string(::getpid());

    void SetUp() override {
        // A file left by an earlier process with the same id would break the tests that expect a
        // fresh store.
        std::remove(prefsPath.c_str());
        Start();
    }
    void TearDown() override {
        Stop();
        std::remove(prefsPath.c_str());
    }

    // Starts the game on the preference file and opens the menu, as the app does.
    void Start() {
        store = std::make_unique<eng::PrefStore>(prefsPath);
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        // Has to come before the scene loads, or the menu would start without the map choice
        // stored in the file.
        engine->SetPrefs(store.get());
        content::RegisterScenes(*engine);
        engine->LoadSceneNow("Menu");
        Frames(1);
    }
    void Stop() {
        // The engine goes first because it still points at the store.
        engine.reset();
        store.reset();
    }
    void Restart() {
        Stop();
        Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
    }

    eng::GameObject& Object(const std::string& path) {
        eng::GameObject* g = engine->ui().FindByPath(path);
        if (!g) ADD_FAILURE() << "no object " << path;
        return g ? *g : eng::GameObject::Create("missing " + path);
    }
    std::string TextOf(const std::string& path) { return Object(path).GetComponent<eng::Text>()->text; }

    // A finger press and release on the middle of an object, as a player taps it.
    void TapOn(const std::string& path) {
        // The point is worked out once, before the press, so the release needs no second lookup of
        // the object. Press and release each get a frame of their own.
        eng::Vector2 at = Object(path).GetComponent<eng::RectTransform>()->ScreenRect().center();
        engine->input().MouseDown(at);
        Frames(1);
        engine->input().MouseUp(at);
        Frames(1);
    }
};

TEST_F(MenuSceneTest, MapChoiceSurvivesARestart) {
    EXPECT_TRUE(Object("Canvas/Map/RoadDesign").activeInHierarchy());
    EXPECT_FALSE(Object("Canvas/Map/SubwayDesign").activeInHierarchy());
    // Nothing has been chosen yet, so this also checks that the road map is the default.
    TapOn("Canvas/Play");
    EXPECT_EQ(engine->activeScene().name, "SceneRoad");

    engine->LoadSceneNow("Menu");
    Frames(1);
    TapOn("Canvas/Map/Train");
    EXPECT_TRUE(Object("Canvas/Map/SubwayDesign").activeInHierarchy());
    EXPECT_FALSE(Object("Canvas/Map/RoadDesign").activeInHierarchy());

    Restart();
    EXPECT_TRUE(Object("Canvas/Map/SubwayDesign").activeInHierarchy());
    EXPECT_FALSE(Object("Canvas/Map/RoadDesign").activeInHierarchy());
    EXPECT_EQ(Object("Canvas/Map/SubwayDesign").GetComponent<eng::Image>()->sprite, "map_train");
    TapOn("Canvas/Play");
    EXPECT_EQ(engine->activeScene().name, "SceneTrain");

    engine->LoadSceneNow("Menu");
    Frames(1);
    TapOn("Canvas/Map/Road");
    TapOn("Canvas/Play");
    EXPECT_EQ(engine->activeScene().name, "SceneRoad");
    // The earlier choice of SceneTrain has to be overwritten, not merely ignored.
    EXPECT_EQ(store->GetString("MapName"), "SceneRoad");
}

TEST_F(MenuSceneTest, ShowsTitleBalancesAndBestScore) {
    EXPECT_EQ(TextOf("Canvas/Title"), "Trilane");
    // The menu is already open when these change, so the labels must follow the store while it
    // runs. Each value is different, so two swapped labels would show.
    store->SetInt("InGameCurrency", 1500);
    store->SetInt("PlayAgainCoinNum", 7);
    store->SetInt("TotalGems", 33);
    store->SetInt("LoveCoin", 4);
    store->SetInt("HighScore", 9876);
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/Coins/Value"), "1500");
    EXPECT_EQ(TextOf("Canvas/PlayAgainCoins/Value"), "7");
    EXPECT_EQ(TextOf("Canvas/Gems/Value"), "33");
    EXPECT_EQ(TextOf("Canvas/LoveCoins/Value"), "4");
    EXPECT_EQ(TextOf("Canvas/HighScore/Value"), "9876");
}

TEST_F(MenuSceneTest, PanelsOpenOverTheMenuAndClose) {
    TapOn("Canvas/Missions");
    ASSERT_TRUE(Object("Canvas/MissionPanel").activeInHierarchy());
    TapOn("Canvas/Play");  // covered by the open panel
    EXPECT_EQ(engine->activeScene().name, "Menu");
    TapOn("Canvas/MissionPanel/Close");
    EXPECT_FALSE(Object("Canvas/MissionPanel").activeInHierarchy());

    TapOn("Canvas/Shop");
    ASSERT_TRUE(Object("Canvas/StorePanel").activeInHierarchy());
    const char* pages[] = {"StorePage", "UpgradePage", "BoostPage"};
    const struct {
        const char* tab;
        // StoreTab comes last, so every tap in the loop moves to a page other than the one just
        // shown.
        const char* page;
    } tabs[] = {{"UpgradeTab", "UpgradePage"}, {"BoostTab", "BoostPage"}, {"StoreTab", "StorePage"}};
    for (auto t : tabs) {
        TapOn(std::string("Canvas/StorePanel/") + t.tab);
        for (const char* page : pages)
            EXPECT_EQ(Object(std::string("Canvas/StorePanel/") + page).activeSelf(),
                      std::string(page) == t.page)
                << "after " << t.tab;
    }
    TapOn("Canvas/StorePanel/Close");
    EXPECT_FALSE(Object("Canvas/StorePanel").activeInHierarchy());
    // The same tap that the open panel stopped now starts the run.
    TapOn("Canvas/Play");
    EXPECT_EQ(engine->activeScene().name, "SceneRoad");
}

TEST_F(MenuSceneTest, EveryOtherSceneIsReachedFromTheMenuAndTheShopsLeadBack) {
    const struct {
        const char* tap;
        const char* scene;
    } ways[] = {{"Canvas/Runner", "Character Selection"}, {"Canvas/Characters", "Character Selection 2"}};
    for (auto way : ways) {
        SCOPED_TRACE(way.tap);
        TapOn(way.tap);
        ASSERT_EQ(engine->activeScene().name, way.scene);
        Frames(20);  // a press sooner would be taken for a double click's second click
        TapOn("Canvas/Back");
        EXPECT_EQ(engine->activeScene().name, "Menu");
        // The next tap follows on the menu, so the wait of 20 frames, about 0.33 s, is needed on
        // the way back too.
        Frames(20);
    }
    TapOn("Canvas/Classic");
    EXPECT_EQ(engine->activeScene().name, "Level");
}

int Started(eng::Engine& engine, const std::string& sound) {
    int n = 0;
    // Adds 1 for each start with this name. The counts run on across scene changes, so the test
    // compares running totals.
    for (const eng::StartedSound& s : engine.audio().started()) n += s.name == sound;
    return n;
}

TEST_F(MenuSceneTest, ButtonsClickAndTheThemeStartsOnceAcrossScenes) {
    EXPECT_EQ(Started(*engine, "MainTheme"), 1);
    EXPECT_EQ(Started(*engine, "ButtonClick"), 0);
    TapOn("Canvas/Map/Train");
    EXPECT_EQ(Started(*engine, "ButtonClick"), 1);
    TapOn("Canvas/Characters");
    ASSERT_EQ(engine->activeScene().name, "Character Selection 2");
    EXPECT_EQ(Started(*engine, "ButtonClick"), 2);
    Frames(20);            // a press sooner would be taken for a double click's second click
    TapOn("Canvas/Back");  // the registry of the menu lives on: its click still sounds
    ASSERT_EQ(engine->activeScene().name, "Menu");
    EXPECT_EQ(Started(*engine, "ButtonClick"), 3);
    Frames(20);
    TapOn("Canvas/Missions");
    EXPECT_EQ(Started(*engine, "ButtonClick"), 4);
    // The menu has been loaded twice by now, and the second load must not start the theme again.
    EXPECT_EQ(Started(*engine, "MainTheme"), 1);
}

// Every screen of the menu: how to open it from the menu, and the page on top.
struct Screen {
    const char* name;
    // Tapped in this order; empty for the menu itself.
    std::vector<const char*> taps;
    // Upgrades and boosters name the whole store panel, because their tabs and Close button lie
    // outside the page itself.
    const char* top;
};

// The climb starts at the object itself, so a page counts as within itself. Objects are compared
// by address, not by name.
bool Within(const eng::GameObject& g, const eng::GameObject& top) {
    for (const eng::Transform* t = &g.transform(); t; t = t->parent())
        if (&t->gameObject() == &top) return true;
    return false;
}

TEST_F(MenuSceneTest, EveryScreenFitsAPhoneAndOnlyTheTopPageTakesTaps) {
    const Screen screens[] = {
        {"menu", {}, "Canvas"},
        {"missions", {"Canvas/Missions"}, "Canvas/MissionPanel"},
        {"store", {"Canvas/Shop"}, "Canvas/StorePanel"},
        {"upgrades", {"Canvas/Shop", "Canvas/StorePanel/UpgradeTab"}, "Canvas/StorePanel"},
        {"boosters", {"Canvas/Shop", "Canvas/StorePanel/BoostTab"}, "Canvas/StorePanel"},
        {"settings", {"Canvas/Settings"}, "Canvas/SettingsPanel"}};
    const eng::Rect screenRect{0, 0, 1080, 1920};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // A fresh load closes whatever panel the previous screen left open.
        engine->LoadSceneNow("Menu");
        Frames(1);
        for (const char* tap : s.taps) TapOn(tap);
        eng::GameObject& top = Object(s.top);
        ASSERT_TRUE(top.activeInHierarchy());

        int onTop = 0;
        for (eng::GameObject* g : engine->objects()) {
            if (!g->IsAlive() || !g->activeInHierarchy()) continue;
            const std::string& name = g->name;
            // Applies to every active text, including those lying behind an open panel.
            if (auto* t = g->GetComponent<eng::Text>()) {
                EXPECT_GE(t->fontSize, 48) << name;
                EXPECT_LE(t->fontSize, 96) << name;
            }
            auto* rt = g->GetComponent<eng::RectTransform>();
            if (!rt) continue;  // not UI (the sound registry)
            eng::Rect r = rt->CanvasRect();
            EXPECT_TRUE(screenRect.Contains({r.x, r.y}) &&
                        screenRect.Contains({r.x + r.width, r.y + r.height}))
                << name << " leaves the screen";
            auto* b = g->GetComponent<eng::Button>();
            if (!b) continue;
            // Four buttons of 250 take 1000 of the 1080 units, leaving 80 for the gaps.
            EXPECT_GE(r.width, 250) << name;  // four fit side by side
            EXPECT_GE(r.height, 140) << name;
            EXPECT_TRUE(b->IsBoundTo("AudioManager.PlayTapSound")) << name;
            // One binding is the tap sound, so at least one more has to do the button's work.
            EXPECT_GE(b->BindingNames().size(), 2u) << name << " does nothing but click";
            // For the plain menu the top is the whole Canvas, so every button under it has to be
            // reachable. With a panel open, only the panel's own buttons may be.
            if (Within(*g, top)) {
                ++onTop;
                // A button that cannot be pressed yet (nothing to claim, too few coins) takes no press.
                EXPECT_EQ(engine->ui().ButtonAt(r.center()), b->interactable ? b : nullptr)
                    << name << " is covered";
            } else {
                EXPECT_NE(engine->ui().ButtonAt(r.center()), b) << name << " shows through " << s.top;
            }
        }
        // Without this, a page with no buttons at all would pass.
        EXPECT_GT(onTop, 0);
    }
}

}  // namespace
