// The window's command line: its own options are read here, the rest by the headless runner's
// parser, and a bad word names the option and what it wants.
#include "platform/glfw/desktop_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kScenes = {"Menu", "SceneRoad"};

TEST(DesktopOptions, WindowOptionsAndSharedOnesTogether) {
    platform::DesktopOptionsParse p = platform::ParseDesktopOptions(
        {"--window=1200x700", "--fullscreen", "--scene", "SceneRoad", "--screenshot", "shot.png", "--frames",
         "240", "--dt", "0.02", "--seed", "7"},
        kScenes);
    ASSERT_TRUE(p.ok()) << p.error;
    const platform::DesktopCommandLine& o = p.options;
    EXPECT_EQ(o.width, 1200);
    EXPECT_EQ(o.height, 700);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_TRUE(o.framesGiven);
    EXPECT_TRUE(o.dtGiven);
    EXPECT_EQ(o.run.scene, "SceneRoad");
    EXPECT_EQ(o.run.frames, 240);
    EXPECT_EQ(o.run.seed, 7u);
}

TEST(DesktopOptions, DefaultsRunUntilClosed) {
    platform::DesktopOptionsParse p =
        platform::ParseDesktopOptions({"--dump", "run.json", "--dump-at", "900"}, kScenes);
    // Without --frames the window is endless, so --dump-at is not held to the default frame count.
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.width, 540);
    EXPECT_EQ(p.options.height, 960);
    EXPECT_FALSE(p.options.framesGiven);
    EXPECT_EQ(p.options.run.scene, "Menu");
}

TEST(DesktopOptions, BadCommandLinesSayWhatIsWrong) {
    struct {
        std::vector<std::string> args;
        const char* error;
    } rows[] = {
        {{"--window"}, "--window needs a size like 540x960"},
        {{"--window", "32x32"}, "--window: '32x32' is not a size like 540x960 (64x64 to 16384x16384)"},
        {{"--window=540x"}, "--window: '540x' is not a size like 540x960 (64x64 to 16384x16384)"},
        {{"--screen", "1080x1920"}, "--screen works only with --headless"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--pref", "Coins=int:5"},
         "--pref in the window needs --prefs PATH (it would change your own progress)"},
    };
    for (const auto& row : rows) {
        platform::DesktopOptionsParse p = platform::ParseDesktopOptions(row.args, kScenes);
        EXPECT_EQ(p.error, row.error) << row.args[0];
    }
    // What the shared parser refuses comes back as it says it.
    platform::DesktopOptionsParse p = platform::ParseDesktopOptions({"--frames", "x"}, kScenes);
    EXPECT_FALSE(p.ok());
    EXPECT_NE(p.error.find("--frames"), std::string::npos) << p.error;
}

}  // namespace
