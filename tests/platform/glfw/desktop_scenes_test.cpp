// The desktop game on every scene: it starts, the autopilot plays 120 frames, and the screenshots
// show a real picture that moves, with text on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace {

// Plays each scene in a hidden 270x480 window on a virtual clock, with an autopilot called from a
// frame-start hook. Frames 60 and 120 are saved as PNGs, read back as packed RGB and measured by
// two pixel counts: distinct coarse colours, and the share of pixels that differ. Text is judged
// apart from the pictures, by the renderer's glyph count.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

Picture Load(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 3);
    // Asking stb for 3 channels makes the buffer w * h * 3 bytes whatever n says. A failed load
    // leaves rgb empty, which counts as no colours and no change.
    if (data) p.rgb.assign(data, data + static_cast<std::size_t>(p.w) * p.h * 3);
    stbi_image_free(data);
    return p;
}

// How many distinct coarse colours the picture has: a blank or flat frame has one or two.
int Colours(const Picture& p) {
    std::vector<bool> seen(4096);
    int count = 0;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        // The top four bits of each channel make a 12-bit key, hence 4096 slots: (255, 128, 16)
        // gives 15, 8, 1 and key 3969.
        int key = (p.rgb[i] >> 4) << 8 | (p.rgb[i + 1] >> 4) << 4 | (p.rgb[i + 2] >> 4);
        if (!seen[key]) seen[key] = true, ++count;
    }
    return count;
}

double ShareChanged(const Picture& a, const Picture& b) {
    // Also keeps the division below from dividing by zero.
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0;
    // A pixel counts only when its channel differences sum to more than 24: 8 on each channel does
    // not, 9 on each does.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3)
        if (std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                std::abs(a.rgb[i + 2] - b.rgb[i + 2]) >
            24)
            ++changed;
    return static_cast<double>(changed) / (a.rgb.size() / 3);
}

class DesktopScenesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DesktopScenesTest, StartsPlaysAndDrawsAMovingPictureWithText) {
    REQUIRE_GL_CONTEXT();
    // OpenAL Soft reads this to pick its silent backend, so no sound device is needed.
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::string scene = GetParam();
    testsupport::TempDir dir;  // its own: other test runs may share the machine's /tmp
    std::string early = dir.File("a.png");
    std::string late = dir.File("b.png");

    auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
    content::RegisterScenes(*engine);
    eng::ads::AdSettings ads;
    ads.autoClose = true;
    eng::ads::AdNetwork::Reset(ads);
    game::AdNetworkLink::Attach(*engine);
    platform::DesktopOptions options;
    options.window.visible = false;
    options.window.vsync = false;
    options.renderWidth = 270;
    options.renderHeight = 480;
    options.fixedFrameTime = 1.0 / 60;
    options.audio = false;
    platform::DesktopApp app;
    std::string error;
    ASSERT_TRUE(app.Open(*engine, options, &error)) << error;
    content::Autopilot autopilot;
    // The hook holds references to locals, so frames may run only while both live.
    engine->frameStartHooks.push_back([&] { autopilot.Play(*engine); });
    engine->LoadSceneNow(scene);

    int glyphs = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        // Requested before the frame is run, so the shot belongs to that frame.
        if (frame == 60) app.RequestScreenshot(early);
        if (frame == 120) app.RequestScreenshot(late);
        ASSERT_TRUE(app.Frame(1.0 / 60));
        glyphs = std::max(glyphs, app.renderer().stats().glyphs);
        if (frame == 60) {
            ASSERT_TRUE(app.screenshotError().empty()) << app.screenshotError();
        }
    }
    ASSERT_TRUE(app.screenshotError().empty()) << app.screenshotError();
    app.Close();

    Picture a = Load(early), b = Load(late);
    ASSERT_EQ(a.w, 270);
    ASSERT_EQ(b.h, 480);
    EXPECT_GT(Colours(b), 20) << "the picture is blank";
    EXPECT_GT(glyphs, 5) << "no text was drawn";
    if (content::IsRunScene(scene)) {
        // Over 2% of 129600 pixels, so at least 2593 must differ.
        EXPECT_GT(ShareChanged(a, b), 0.02) << "the run did not move";
    } else {
        EXPECT_GT(Colours(a), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, DesktopScenesTest, ::testing::ValuesIn(content::SceneOrder()),
                         [](const auto& test) {
                             std::string n = test.param;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must stay unique after the replacement.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
