// The desktop game dumps its state as the headless runner does, and writes each snapshot out as
// soon as its frame has run, so whoever drives the window can wait for a state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/render/gl_context_support.h"
#include "tests/support/run_support.h"

namespace {

using testsupport::Json;
using testsupport::RunTrilane;
using testsupport::TempDir;

using testsupport::ReadFile;

TEST(DesktopDump, TheWindowDumpsWhenItClosesAndEachSnapshotAsSoonAsItsFrameHasRun) {
    if (!render_test::HaveDisplay()) GTEST_SKIP() << "no X display; run under scripts/with-display.sh";
    TempDir dir;
    const std::string dump = dir.File("run.json");
    testsupport::RunOptions window;
    window.headless = false;
    auto r = RunTrilane({"--scene", "SceneRoad", "--window", "540x960", "--frames", "40", "--dump", dump,
                         "--dump-at", "25", "--dump-at", "10", "--ad-fill", "0"},
                        "", window);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump) << r.dumpError;
    const Json& d = *r.dump;
    EXPECT_EQ(d["frame"].AsInt(), 40);
    EXPECT_EQ(d["scene"].AsString(), "SceneRoad");
    ASSERT_EQ(d["snapshots"].size(), 2u);
    EXPECT_TRUE(d["log"].IsArray());

    const Json* canvas = r.Object("Canvas");
    ASSERT_TRUE(canvas);
    EXPECT_EQ((*canvas)["rect"][2].AsNumber(), 540) << "laid out for the window";
    EXPECT_EQ((*canvas)["rect"][3].AsNumber(), 960);

    for (int i = 0; i < 2; ++i) {
        const long long frame = i == 0 ? 10 : 25;
        SCOPED_TRACE(frame);
        EXPECT_EQ(d["snapshots"][i]["frame"].AsInt(), frame);
        std::string error;
        auto own = Json::Parse(ReadFile(dump + "." + std::to_string(frame)), &error);
        ASSERT_TRUE(own) << error;
        EXPECT_EQ((*own)["frame"].AsInt(), frame);
        EXPECT_FALSE(std::filesystem::exists(dump + "." + std::to_string(frame) + ".part"));
    }

    // A dump that cannot be written stops the window before it opens.
    auto bad = RunTrilane({"--frames", "5", "--dump", "/nonexistent/dir/run.json"}, "", window);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("--dump: cannot write '/nonexistent/dir/run.json'"), std::string::npos) << bad.err;
}

// With --dt every frame moves the game on by that much, however long it took to draw, so a scripted
// picture is of the same moment on any machine; a bad frame time is refused as headless refuses it.
TEST(DesktopDump, TheWindowMovesTheGameOnByDtEveryFrame) {
    if (!render_test::HaveDisplay()) GTEST_SKIP() << "no X display; run under scripts/with-display.sh";
    TempDir dir;
    testsupport::RunOptions window;
    window.headless = false;
    auto r =
        RunTrilane({"--scene", "SceneRoad", "--frames", "30", "--dt", "0.1", "--dump", dir.File("run.json")},
                   "", window);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump) << r.dumpError;
    EXPECT_NEAR((*r.dump)["time"].AsNumber(), 3.0, 1e-6);
    int firstFrameLines = 0;
    for (const testsupport::Json& line : (*r.dump)["log"].items())
        if (line["text"].AsString().rfind("first frame drawn", 0) == 0) ++firstFrameLines;
    EXPECT_EQ(firstFrameLines, 1) << "start-up ends once";

    auto bad = RunTrilane({"--frames", "5", "--dt", "0"}, "", window);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--dt: '0' is not"), std::string::npos) << bad.err;
}

}  // namespace
