// The train track far ahead must read as a calm surface. Sleepers drawn as unfiltered stripes
// broke up there into shimmering bands and moire rings: neighbouring pixels jumped between the
// stripe colours. This measures how many pixels of the far track differ sharply from a neighbour.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/core/game_object.h"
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

// The far stretch of track in a phone-sized picture before the run starts: from just below the
// horizon down to where the sleepers are still under a few pixels apart, across the three lanes.
constexpr int kWidth = 540, kHeight = 960;
constexpr double kTop = 0.415, kBottom = 0.47, kLeft = 0.36, kRight = 0.64;
// Two neighbours this far apart (sum over red, green and blue) are a hard edge: more than a
// sleeper's edge on the ballast, less than a rail's or a flickering light stripe's.
constexpr int kEdge = 100;
// Measured here: the filtered sleepers 0.08 (the rails' edges, mostly); the light diagonal
// stripes the bed used to wear, 0.38.
constexpr double kMaxEdgeShare = 0.2;

TEST(TrackAliasingTest, TheFarTrainTrackHasFewHardPixelEdges) {
    REQUIRE_GL_CONTEXT();
    setenv("ALSOFT_DRIVERS", "null", 1);
    testsupport::TempDir dir;  // its own: other test runs may share the machine's /tmp
    const std::string shot = dir.File("track.png");
    auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
    content::RegisterScenes(*engine);
    eng::ads::AdNetwork::Reset();
    game::AdNetworkLink::Attach(*engine);
    platform::DesktopOptions options;
    options.window.visible = false;
    options.window.vsync = false;
    options.renderWidth = kWidth;
    options.renderHeight = kHeight;
    options.audio = false;
    platform::DesktopApp app;
    std::string error;
    ASSERT_TRUE(app.Open(*engine, options, &error)) << error;
    engine->LoadSceneNow("SceneTrain");
    for (int frame = 1; frame <= 3; ++frame) ASSERT_TRUE(app.Frame(1.0 / 60));
    // Only the track: what stands on it (and the UI over it) would add edges of its own.
    for (eng::GameObject* g : engine->objects()) {
        const std::string& n = g->name;
        const bool track = n == "Ground" || n == "Land" || n == "Sleepers" || n == "Rail" || n == "Verge";
        if (g->transform().parent() && g->transform().parent()->parent() == nullptr && !track)
            g->SetActive(false);
        if (!g->transform().parent() && (g->tag == "Player" || n == "Canvas")) g->SetActive(false);
    }
    app.RequestScreenshot(shot);
    ASSERT_TRUE(app.Frame(1.0 / 60));
    ASSERT_TRUE(app.screenshotError().empty()) << app.screenshotError();
    app.Close();
    eng::ads::AdNetwork::Reset();

    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_TRUE(data);
    ASSERT_EQ(w, kWidth);
    auto at = [&](int x, int y) { return data + (static_cast<std::size_t>(y) * w + x) * 3; };
    auto differ = [&](const unsigned char* a, const unsigned char* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > kEdge;
    };
    int edges = 0, pixels = 0;
    // Rows of the PNG run from the top.
    for (int y = static_cast<int>(kTop * h); y < static_cast<int>(kBottom * h); ++y)
        for (int x = static_cast<int>(kLeft * w); x < static_cast<int>(kRight * w); ++x) {
            ++pixels;
            edges += differ(at(x, y), at(x + 1, y)) || differ(at(x, y), at(x, y + 1));
        }
    stbi_image_free(data);
    const double share = static_cast<double>(edges) / pixels;
    EXPECT_LT(share, kMaxEdgeShare) << "the far sleepers shimmer";
}

}  // namespace
