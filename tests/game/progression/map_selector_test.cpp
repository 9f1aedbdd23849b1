#include "game/progression/map_selector.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"

namespace {

// The map choice as a menu holds it: two pictures, both showing as the scene has them, and the
// selector. Every scene it can load is registered and records that it was built.
struct MapMenu {
    eng::GameObject* road = nullptr;
    eng::GameObject* subway = nullptr;
    game::MapSelector* selector = nullptr;
};

class MapSelectorTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::Engine> engine;
    std::vector<std::string> built;

    void SetUp() override { Boot(nullptr); }

    // A fresh start of the game on the given store (null: a memory store of its own).
    void Boot(eng::PrefStore* store) {
        engine.reset();
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        if (store) engine->SetPrefs(store);
        for (std::string name : {"SceneRoad", "SceneTrain", "SceneOther"})
            engine->RegisterScene(name, [this, name] { built.push_back(name); });
    }

    MapMenu Build() {
        MapMenu m;
        engine->BeginBuild();
        m.road = &eng::GameObject::Create("RoadDesign");
        m.subway = &eng::GameObject::Create("SubwayDesign");
        m.selector = &eng::GameObject::Create("Map").AddComponent<game::MapSelector>();
        m.selector->roadDesign = m.road;
        m.selector->subwayDesign = m.subway;
        engine->EndBuild();
        engine->Frame(1.0 / 60);
        return m;
    }

    std::string Loaded() {
        engine->Frame(1.0 / 60);
        return engine->activeScene().name;
    }
};

struct StoredMap {
    const char* stored;  // nullptr: never written
    const char* mapName;
    bool roadShows, subwayShows;
    const char* loaded;  // the active scene after StartGame
};

TEST_F(MapSelectorTest, StoredNameDecidesPicturesAndSceneBeforeFirstFrame) {
    const StoredMap cases[] = {
        {nullptr, "SceneRoad", true, false, "SceneRoad"},
        {"", "SceneRoad", true, false, "SceneRoad"},
        {"SceneRoad", "SceneRoad", true, false, "SceneRoad"},
        {"SceneTrain", "SceneTrain", false, true, "SceneTrain"},
        // Anything else keeps the scene's pictures (both showing here) but is still loaded.
        {"SceneOther", "SceneOther", true, true, "SceneOther"},
        // A name of no scene at all (a damaged store) plays the road map instead.
        {"scenetrain", "scenetrain", true, true, "SceneRoad"},
    };
    for (const StoredMap& c : cases) {
        SCOPED_TRACE(c.stored ? std::string("stored '") + c.stored + "'" : std::string("nothing stored"));
        Boot(nullptr);
        if (c.stored) engine->prefs().SetString("MapName", c.stored);
        MapMenu m = Build();
        EXPECT_EQ(m.selector->mapName, c.mapName);
        EXPECT_EQ(m.road->activeSelf(), c.roadShows);
        EXPECT_EQ(m.subway->activeSelf(), c.subwayShows);
        m.selector->StartGame();
        EXPECT_EQ(Loaded(), c.loaded);
    }
}

TEST_F(MapSelectorTest, FirstStartWithoutChoosingWritesNothing) {
    MapMenu m = Build();
    m.selector->StartGame();
    EXPECT_EQ(Loaded(), "SceneRoad");
    EXPECT_EQ(engine->prefs().Strings().count("MapName"), 0u);
}

TEST_F(MapSelectorTest, StoredNameOfNoSceneIsReportedAndTheRoadMapPlays) {
    engine->prefs().SetString("MapName", "Bermuda");
    MapMenu m = Build();
    m.selector->StartGame();
    EXPECT_EQ(Loaded(), "SceneRoad");
    EXPECT_TRUE(
        engine->log().Contains("MapSelector: stored MapName \"Bermuda\" names no scene; playing SceneRoad"));
    EXPECT_EQ(engine->prefs().GetString("MapName"), "Bermuda") << "the store is left as it is";
}

TEST_F(MapSelectorTest, SelectSwapsPicturesAndStoresTheChoice) {
    MapMenu m = Build();
    m.selector->SelecSubway();
    EXPECT_EQ(m.selector->mapName, "SceneTrain");
    EXPECT_FALSE(m.road->activeSelf());
    EXPECT_TRUE(m.subway->activeSelf());
    EXPECT_EQ(engine->prefs().GetString("MapName"), "SceneTrain");

    m.selector->SelectBermuda();
    EXPECT_EQ(m.selector->mapName, "SceneRoad");
    EXPECT_TRUE(m.road->activeSelf());
    EXPECT_FALSE(m.subway->activeSelf());
    EXPECT_EQ(engine->prefs().GetString("MapName"), "SceneRoad");
    m.selector->StartGame();
    EXPECT_EQ(Loaded(), "SceneRoad");
}

TEST_F(MapSelectorTest, ChoiceSurvivesARestart) {
    const std::string path = ::testing::TempDir() + "map_selector_prefs_" + std::to_string(::getpid());
    std::remove(path.c_str());
    {
        auto store = std::make_unique<eng::PrefStore>(path);
        Boot(store.get());
        Build().selector->SelecSubway();
        engine.reset();
    }
    auto store = std::make_unique<eng::PrefStore>(path);  // read back from the disk
    Boot(store.get());
    MapMenu m = Build();
    EXPECT_FALSE(m.road->activeSelf());
    EXPECT_TRUE(m.subway->activeSelf());
    m.selector->StartGame();
    EXPECT_EQ(Loaded(), "SceneTrain");
    engine.reset();
    store.reset();
    std::remove(path.c_str());
}

}  // namespace
