// Every menu screen on the desktop, reached as a player reaches it (button presses from the
// menu): the picture is not blank, text is drawn, and the screen's own widgets are showing.
// TRILANE_SHOTS=DIR keeps the pictures there for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "platform/glfw/desktop_app.h"
#include "support/run_support.h"
#include "tests/render/gl_context_support.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC  // its own copy, beside png_support.cpp
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace {

// One row of the test table: the scene to load, the way to the screen and the proof that it was
// reached.
struct Screen {
    // Names the test case as well as the picture file, so it has to be unique and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* name;
    const char* scene;
    std::vector<std::string> presses;  // buttons pressed in turn, a few frames apart
    const char* mustShow;              // an object of the screen that must be active
};

// Each row starts from a freshly loaded scene, so its presses list the whole way. LootBoxReward,
// for example, opens the shop, opens a box and then expects the Collect button. Character
// selection is covered twice: loaded directly, and reached from the menu.
const Screen kScreens[] = {
    {"Menu", "Menu", {}, "Canvas/Play"},
    {"Missions", "Menu", {"Canvas/Missions"}, "Canvas/MissionPanel/Magnet/Claim"},
    {"MissionReward",
     "Menu",
     {"Canvas/Missions", "Canvas/MissionPanel/Magnet/Claim"},
     "Canvas/MissionPanel/RewardPanel/Box/Collect"},
    {"ShopStore", "Menu", {"Canvas/Shop"}, "Canvas/StorePanel/StorePage/LootBoxes/Open"},
    {"LootBoxReward",
     "Menu",
     {"Canvas/Shop", "Canvas/StorePanel/StorePage/LootBoxes/Open"},
     "Canvas/StorePanel/LootBoxReward/Box/Collect"},
    {"ShopUpgrades",
     "Menu",
     {"Canvas/Shop", "Canvas/StorePanel/UpgradeTab"},
     "Canvas/StorePanel/UpgradePage/Magnet/Upgrade"},
    {"ShopBoosters",
     "Menu",
     {"Canvas/Shop", "Canvas/StorePanel/BoostTab"},
     "Canvas/StorePanel/BoostPage/HeadStart/Buy"},
    {"Settings", "Menu", {"Canvas/Settings"}, "Canvas/SettingsPanel/Music/Slider"},
    {"CharacterSelection", "Character Selection", {"Canvas/Next"}, "Canvas/Buy"},
    {"CharacterSelection2", "Menu", {"Canvas/Characters"}, "Canvas/Select"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Screen's namespace;
// without it a failure would print the struct as raw bytes.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

// Counts the distinct colours of a PNG after rounding them coarsely, so slight shading does not
// pass for content. A file that cannot be read gives 0.
int Colours(const std::string& path, int& w, int& h) {
    int n = 0;
    // Asking for 3 channels makes the buffer RGB whatever the file holds, which the loop's step of
    // 3 relies on.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) return 0;
    std::vector<bool> seen(4096);
    int count = 0;
    for (std::size_t i = 0; i + 2 < static_cast<std::size_t>(w) * h * 3; i += 3) {
        // The top 4 bits of each channel form a 12-bit key, at most 4095, which fits the 4096
        // flags. The colour (230, 26, 26) becomes 14, 1, 1 and so key 3601.
        int key = (data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | (data[i + 2] >> 4);
        if (!seen[key]) seen[key] = true, ++count;
    }
    stbi_image_free(data);
    return count;
}

class MenuScreensTest : public ::testing::TestWithParam<Screen> {};

TEST_P(MenuScreensTest, ScreenIsDrawnWithItsContent) {
    REQUIRE_GL_CONTEXT();
    setenv("ALSOFT_DRIVERS", "null", 1);
    const Screen& s = GetParam();
    const char* keep = std::getenv("TRILANE_SHOTS");
    testsupport::TempDir scratch;  // a folder of its own: several test runs may share /tmp
    const std::string shot = (keep ? std::string(keep) : scratch.path()) + "/menu_" + s.name + ".png";

    auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
    content::RegisterScenes(*engine);
    // Enough to buy, open and claim something on every screen.
    engine->prefs().SetInt("InGameCurrency", 2500);
    engine->prefs().SetInt("LootBoxNum", 2);
    engine->prefs().SetInt("MagnetTakeNum", 12);
    platform::DesktopOptions options;
    options.window.visible = false;
    options.window.vsync = false;
    options.renderWidth = 540;
    options.renderHeight = 960;
    options.fixedFrameTime = 1.0 / 60;
    options.audio = false;
    // Declared after the engine it is opened on, so it is destroyed first, even when an assertion
    // leaves the test early.
    platform::DesktopApp app;
    std::string error;
    ASSERT_TRUE(app.Open(*engine, options, &error)) << error;
    // Loaded only after the prefs are filled, so the scene starts with the coins, boxes and
    // mission progress in place.
    engine->LoadSceneNow(s.scene);

    int frame = 0;
    auto run = [&](int frames) {
        // ASSERT_TRUE returns without a value, so this lambda has to return void.
        for (int i = 0; i < frames; ++i, ++frame) ASSERT_TRUE(app.Frame(1.0 / 60));
    };
    run(3);
    for (const std::string& path : s.presses) {
        eng::Button* b = engine->ui().FindButton(path);
        ASSERT_TRUE(b) << path;
        // Finding the button is not enough: one that refuses the press fails here, not later as a
        // missing widget.
        ASSERT_TRUE(b->Press()) << path << " could not be pressed";
        run(3);
    }
    eng::GameObject* shown = engine->ui().FindByPath(s.mustShow);
    ASSERT_TRUE(shown) << s.mustShow;
    // An object can exist on a panel that is closed, so its parents have to be active as well.
    EXPECT_TRUE(shown->activeInHierarchy()) << s.mustShow;
    app.RequestScreenshot(shot);
    // The request is served by a frame, so one more has to run before the error and the file are
    // looked at.
    run(1);
    ASSERT_TRUE(app.screenshotError().empty()) << app.screenshotError();
    // Read while the app is still open, as the renderer belongs to it.
    const int glyphs = app.renderer().stats().glyphs;
    app.Close();

    int w = 0, h = 0;
    // A frame of a single colour counts 1 and a missing file 0, so both fail here.
    EXPECT_GT(Colours(shot, w, h), 20) << "the picture is blank";
    // The picture has the requested render width, whatever the size of the hidden window.
    EXPECT_EQ(w, 540);
    EXPECT_GT(glyphs, 20) << "no text was drawn";
    if (!keep) std::remove(shot.c_str());
}

// Rows become separate tests named after their screen, such as
// EveryMenuScreen/MenuScreensTest.ScreenIsDrawnWithItsContent/Missions, so a single screen can be
// run with a filter.
INSTANTIATE_TEST_SUITE_P(EveryMenuScreen, MenuScreensTest, ::testing::ValuesIn(kScreens),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
