// The game in windows of every shape: phone upright, a wide laptop window, a tall narrow one and
// full HD. Every widget a player can see lies inside the window, on the menus, the run's HUD and
// its panels; and the picture drawn at that size is a real one, not a blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/runtime/engine.h"
#include "game/ads/ad_network_link.h"
#include "platform/glfw/desktop_app.h"
#include "tests/render/gl_context_support.h"
#include "tests/support/run_support.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace {

struct Window {
    int w, h;
};
const Window kWindows[] = {{540, 960}, {1200, 700}, {400, 1000}, {1920, 1080}};

std::string Size(Window win) {
    return std::to_string(win.w) + "x" + std::to_string(win.h);
}

// What a scene is taken through, and the panels the snapshots must catch on the way.
struct Tour {
    std::string script;
    int frames;
    std::vector<int> snapshots;
    std::vector<std::string> panels;
};

Tour TourOf(const std::string& scene) {
    if (content::IsRunScene(scene)) {
        // The start prompt, the HUD running, the pause panel, then (the runner left to itself)
        // the crash's continue offer and the game-over panel. The offer shows for three seconds
        // wherever the crash comes, so a snapshot a second catches it.
        Tour run{
            "10 tap\n"
            "45 click @PauseController.PauseGame\n"
            "55 click @PauseController.ResumeGame\n",
            1200,
            {5, 40, 50},
            {"Canvas/StartingText", "Canvas/InGameStuff/PauseButton", "Canvas/PausePanel",
             "Canvas/ContinueMenu", "Canvas/GameOverPanel"}};
        for (int f = 120; f <= 1200; f += 60) run.snapshots.push_back(f);
        return run;
    }
    if (scene == "Menu")
        return {
            "7 click @MainMenuUpdated.EnableStorePanel\n", 12, {5, 10}, {"Canvas/Play", "Canvas/StorePanel"}};
    return {"", 12, {5, 10}, {}};
}

class WindowFitTest : public ::testing::TestWithParam<std::string> {};

TEST_P(WindowFitTest, EveryShownWidgetLiesInsideTheWindow) {
    const std::string scene = GetParam();
    const Tour tour = TourOf(scene);
    for (Window win : kWindows) {
        SCOPED_TRACE(Size(win));
        std::vector<std::string> args = {"--scene", scene,      "--screen",
                                         Size(win), "--frames", std::to_string(tour.frames)};
        for (int f : tour.snapshots) {
            args.push_back("--dump-at");
            args.push_back(std::to_string(f));
        }
        testsupport::RunResult r = testsupport::RunTrilane(args, tour.script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.dump) << r.dumpError;
        std::set<std::string> seenActive;
        const testsupport::Json& snapshots = (*r.dump)["snapshots"];
        ASSERT_GT(snapshots.size(), 1u);
        for (std::size_t s = 0; s < snapshots.size(); ++s) {
            const testsupport::Json& objects = snapshots[s]["objects"];
            for (std::size_t i = 0; i < objects.size(); ++i) {
                const testsupport::Json& o = objects[i];
                if (!o["active"].AsBool() || !o["rect"].IsArray()) continue;
                const std::string path = o["path"].AsString();
                seenActive.insert(path);
                const double x = o["rect"][0].AsNumber(), y = o["rect"][1].AsNumber();
                const double w = o["rect"][2].AsNumber(), h = o["rect"][3].AsNumber();
                const double slack = 1;  // rounding of the scale
                EXPECT_TRUE(x >= -slack && y >= -slack && x + w <= win.w + slack && y + h <= win.h + slack)
                    << path << " at frame " << snapshots[s]["frame"].AsInt() << " lies at [" << x << ", " << y
                    << ", " << w << ", " << h << "]";
            }
        }
        // The snapshots did catch what they are for.
        for (const std::string& p : tour.panels) EXPECT_TRUE(seenActive.count(p)) << p << " never showed";
    }
}

// How many distinct coarse colours a picture has: a blank or flat frame has one or two.
int Colours(const std::vector<unsigned char>& rgb) {
    std::vector<bool> seen(4096);
    int count = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        int key = (rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | (rgb[i + 2] >> 4);
        if (!seen[key]) seen[key] = true, ++count;
    }
    return count;
}

TEST_P(WindowFitTest, DrawsARealPictureAtEverySize) {
    REQUIRE_GL_CONTEXT();
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::string scene = GetParam();
    testsupport::TempDir dir;  // its own: other test runs may share the machine's /tmp
    for (Window win : kWindows) {
        SCOPED_TRACE(Size(win));
        const std::string shot = dir.File(Size(win) + ".png");
        auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        content::RegisterScenes(*engine);
        eng::ads::AdSettings ads;
        ads.autoClose = true;
        eng::ads::AdNetwork::Reset(ads);
        game::AdNetworkLink::Attach(*engine);
        platform::DesktopOptions options;
        options.window.visible = false;
        options.window.vsync = false;
        options.renderWidth = win.w;
        options.renderHeight = win.h;
        options.audio = false;
        platform::DesktopApp app;
        std::string error;
        ASSERT_TRUE(app.Open(*engine, options, &error)) << error;
        content::Autopilot autopilot;
        engine->frameStartHooks.push_back([&] { autopilot.Play(*engine); });
        engine->LoadSceneNow(scene);
        for (int frame = 1; frame <= 40; ++frame) {
            if (frame == 40) app.RequestScreenshot(shot);
            ASSERT_TRUE(app.Frame(1.0 / 60));
        }
        ASSERT_TRUE(app.screenshotError().empty()) << app.screenshotError();
        app.Close();
        eng::ads::AdNetwork::Reset();

        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(shot.c_str(), &w, &h, &n, 3);
        ASSERT_TRUE(data);
        std::vector<unsigned char> rgb(data, data + static_cast<std::size_t>(w) * h * 3);
        stbi_image_free(data);
        EXPECT_EQ(w, win.w);
        EXPECT_EQ(h, win.h);
        EXPECT_GT(Colours(rgb), 20) << "the picture is blank";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, WindowFitTest, ::testing::ValuesIn(content::SceneOrder()),
                         [](const auto& test) {
                             std::string name = test.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
