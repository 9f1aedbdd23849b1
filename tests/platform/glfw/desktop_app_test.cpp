/*
 * Runs the desktop app against a real GL context with a hidden window, and checks the static
 * helpers that translate its mouse and key input. The fixture builds a small scene and fills in
 * the options; a test then adjusts them, opens the app on the engine and steps it with Run or
 * Frame. Results are read back from the last draw list, the renderer's counts, the engine log and
 * the PNG on disk. The input tests are plain tables and need neither window nor engine.
 */
#include "platform/glfw/desktop_app.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/ads/ad_network.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/runtime/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/shape.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "platform/glfw/key_map.h"
#include "render/text.h"
#include "tests/render/gl_context_support.h"
#include "tests/support/run_support.h"

namespace {

// Members are destroyed in reverse order, so the app goes before the engine it was opened on.
class DesktopAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        // OpenAL Soft reads this to choose its backend; the null one needs no sound device. It has
        // to be set before the app opens audio.
        setenv("ALSOFT_DRIVERS", "null", 1);
        eng::GameObject& cam = eng::GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<eng::Camera>();
        eng::GameObject& box = eng::GameObject::Create("Box");
        box.transform().SetLocalPosition({0, 0, 8});
        auto& shape = box.AddComponent<eng::Shape>();
        shape.size = {3, 3, 3};
        shape.color = {1, 0, 0, 1};
        eng::GameObject& canvas = eng::GameObject::Create("Canvas");
        canvas.AddComponent<eng::Canvas>();
        canvas.AddComponent<eng::RectTransform>();
        eng::GameObject& label = eng::GameObject::Create("Score");
        label.transform().SetParent(&canvas.transform(), false);
        label.AddComponent<eng::RectTransform>().sizeDelta = {800, 200};
        text = &label.AddComponent<eng::Text>();
        text->text = "Score 99";

        options.window.visible = false;
        options.window.vsync = false;
        // 320 does not fit in one byte, so the PNG check below covers both low bytes of the
        // height.
        options.renderWidth = 180;
        options.renderHeight = 320;
        options.fixedFrameTime = 1.0 / 60;
    }
    // GoogleTest calls this even when SetUp or an Open assertion stopped the test, so Close also
    // has to cope with an app that never opened.
    void TearDown() override { app.Close(); }
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    platform::DesktopOptions options;
    platform::DesktopApp app;
    eng::Text* text = nullptr;
};

TEST_F(DesktopAppTest, RunsFramesDrawsTheSceneAndSavesAScreenshot) {
    testsupport::TempDir dir;  // its own: other test runs may share the machine's /tmp
    std::string path = dir.File("shot.png");
    options.frames = 3;
    options.screenshotPath = path;
    std::string error;
    ASSERT_TRUE(app.Open(engine, options, &error)) << error;
    EXPECT_EQ(engine.ui().screenSize.x, 180);
    EXPECT_EQ(engine.ui().screenSize.y, 320);
    // Text widths now come from the real font.
    EXPECT_FLOAT_EQ(text->preferredWidth(), render::TextWidth("Score 99", 48));

    EXPECT_EQ(app.Run(), 0) << app.screenshotError();
    EXPECT_EQ(engine.frameCount(), 3);
    const render::DrawList& drawn = app.lastDrawList();
    ASSERT_EQ(drawn.shapes.size(), 1u);
    ASSERT_EQ(drawn.ui.size(), 1u);
    EXPECT_EQ(drawn.ui[0].text, "Score 99");
    // "Score 99" has seven visible characters, so the bound holds whether or not the space is
    // counted.
    EXPECT_GT(app.renderer().stats().glyphs, 5);

    std::ifstream png(path, std::ios::binary);
    ASSERT_TRUE(png.good()) << path;
    // A PNG starts with an 8-byte signature, then the IHDR length and type, then big-endian width
    // (bytes 16 to 19) and height (20 to 23). For 320 the last two bytes are 1 and 64. The buffer
    // starts zeroed, so a truncated file fails the checks.
    std::vector<unsigned char> head(24);
    png.read(reinterpret_cast<char*>(head.data()), 24);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[19], 180);  // IHDR width low byte
    EXPECT_EQ(head[22], 320 >> 8);
    EXPECT_EQ(head[23], 320 & 0xFF);
}

// Open still succeeds with a bad path; the failure shows only in Run's status, and the same
// message goes to the log.
TEST_F(DesktopAppTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    options.frames = 1;
    options.screenshotPath = "/nonexistent-dir/shot.png";
    std::string error;
    ASSERT_TRUE(app.Open(engine, options, &error)) << error;
    EXPECT_EQ(app.Run(), 1);
    EXPECT_NE(app.screenshotError().find("/nonexistent-dir/shot.png"), std::string::npos);
    EXPECT_TRUE(engine.log().Contains(app.screenshotError()));
}

TEST_F(DesktopAppTest, AShowingAdCoversTheGame) {
    eng::ads::AdSettings settings;
    settings.loadLatency = 0;
    auto& network = eng::ads::AdNetwork::Reset(settings);
    std::shared_ptr<eng::ads::RewardedAd> loaded;
    eng::ads::RewardedAd::Load("test-unit", {},
                               [&](std::shared_ptr<eng::ads::RewardedAd> ad, auto) { loaded = ad; });
    // The load callback fills the pointer once the network's own clock moves, even with zero
    // latency.
    network.AdvanceTo(0.01);
    ASSERT_TRUE(loaded);
    loaded->Show([](eng::ads::Reward) {});
    ASSERT_TRUE(network.IsShowing());

    std::string error;
    ASSERT_TRUE(app.Open(engine, options, &error)) << error;
    ASSERT_TRUE(app.Frame(1.0 / 60));
    const auto& ui = app.lastDrawList().ui;
    // Guards the index below: item 0 is the score label, item 1 the shade.
    ASSERT_GT(ui.size(), 2u);
    EXPECT_EQ(ui[1].width, 180) << "the overlay's shade comes after the game's own UI";
    EXPECT_TRUE(
        std::any_of(ui.begin(), ui.end(), [](const render::UiItem& u) { return u.text == "Test Ad"; }));
    // The network is shared by the whole process, so the showing ad and zero latency must not
    // reach later tests.
    eng::ads::AdNetwork::Reset();
}

// The y axis flips before scaling: in the third row (960 - 200) * 2 = 1520.
TEST(DesktopInputTest, CursorMapsToScreenPixelsFromTheBottomLeft) {
    struct Case {
        double x, y;
        int ww, wh, sw, sh;
        float sx, sy;
    } cases[] = {
        {0, 0, 540, 960, 540, 960, 0, 960},           // top-left corner
        {540, 960, 540, 960, 540, 960, 540, 0},       // bottom-right
        {100, 200, 540, 960, 1080, 1920, 200, 1520},  // a high-DPI screen: twice the pixels
    };
    for (const Case& c : cases) {
        // No row expects -1, so an output left unwritten fails.
        float sx = -1, sy = -1;
        platform::DesktopApp::CursorToScreen(c.x, c.y, c.ww, c.wh, c.sw, c.sh, sx, sy);
        EXPECT_FLOAT_EQ(sx, c.sx);
        EXPECT_FLOAT_EQ(sy, c.sy);
    }
}

// Both Enter keys give Return, while keypad digits stay apart from the top row and give None, as
// unmapped keys do.
TEST(DesktopInputTest, KeysMapToTheGamesNames) {
    using eng::KeyCode;
    struct Case {
        int glfw;
        KeyCode key;
    } cases[] = {{GLFW_KEY_A, KeyCode::A},
                 {GLFW_KEY_Z, KeyCode::Z},
                 {GLFW_KEY_LEFT, KeyCode::LeftArrow},
                 {GLFW_KEY_RIGHT, KeyCode::RightArrow},
                 {GLFW_KEY_UP, KeyCode::UpArrow},
                 {GLFW_KEY_DOWN, KeyCode::DownArrow},
                 {GLFW_KEY_SPACE, KeyCode::Space},
                 {GLFW_KEY_ESCAPE, KeyCode::Escape},
                 {GLFW_KEY_ENTER, KeyCode::Return},
                 {GLFW_KEY_KP_ENTER, KeyCode::Return},
                 {GLFW_KEY_TAB, KeyCode::Tab},
                 {GLFW_KEY_LEFT_SHIFT, KeyCode::LeftShift},
                 {GLFW_KEY_0, KeyCode::Alpha0},
                 {GLFW_KEY_2, KeyCode::Alpha2},
                 {GLFW_KEY_F1, KeyCode::None},
                 {GLFW_KEY_KP_1, KeyCode::None}};
    for (const Case& c : cases) EXPECT_EQ(platform::KeyFromGlfw(c.glfw), c.key) << c.glfw;
}

}  // namespace
