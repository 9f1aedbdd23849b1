// The map choice through the game binary, as a tester replays it: two runs on one store.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_support.h"

namespace {

using testsupport::RunResult;
using testsupport::RunTrilane;
using testsupport::TempDir;

std::string LoadedAfterMenu(const RunResult& r) {
    const auto& scenes = (*r.dump)["scenes"];
    return scenes.size() >= 2 ? scenes[1]["name"].AsString() : "";
}

TEST(MenuHeadless, ChosenMapIsPlayedAfterARestart) {
    TempDir dir;
    const std::string prefs = dir.File("prefs");
    const std::vector<std::string> args{"--scene", "Menu", "--frames", "20", "--prefs", prefs};

    // A fresh store: the road map shows and Play loads it without writing a choice.
    RunResult first = RunTrilane(args, "5 click @MapSelector.StartGame\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(first.dump) << first.dumpError;
    EXPECT_EQ(LoadedAfterMenu(first), "SceneRoad");
    EXPECT_FALSE((*first.dump)["prefs"]["strings"].Has("MapName"));

    RunResult choose = RunTrilane(args, "5 click @MapSelector.SelecSubway\n");
    ASSERT_EQ(choose.exitCode, 0) << choose.err;
    ASSERT_TRUE(choose.dump) << choose.dumpError;
    EXPECT_EQ((*choose.dump)["prefs"]["strings"]["MapName"].AsString(), "SceneTrain");

    // The next start of the game opens on the train picture and plays the train map.
    RunResult shown = RunTrilane(args);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    ASSERT_TRUE(shown.dump) << shown.dumpError;
    const auto* train = shown.Object("Canvas/Map/SubwayDesign");
    const auto* road = shown.Object("Canvas/Map/RoadDesign");
    ASSERT_TRUE(train && road);
    EXPECT_TRUE((*train)["active"].AsBool());
    EXPECT_FALSE((*road)["active"].AsBool());

    RunResult play = RunTrilane(args, "5 click @MapSelector.StartGame\n");
    ASSERT_EQ(play.exitCode, 0) << play.err;
    ASSERT_TRUE(play.dump) << play.dumpError;
    EXPECT_EQ(LoadedAfterMenu(play), "SceneTrain");
    EXPECT_EQ((*play.dump)["scene"].AsString(), "SceneTrain");
}

}  // namespace
