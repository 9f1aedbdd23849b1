#include "render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "render/render_target.h"
#include "tests/render/gl_context_support.h"
#include "tests/support/run_support.h"

using render::DrawList;
using render::Rgba;
using render::Screenshot;
using render::UiItem;
using render_test::Box;
using render_test::Centroid;
using render_test::PlainScene;

namespace {

const Rgba kRed{0.9f, 0.1f, 0.1f, 1};
const Rgba kBlue{0.1f, 0.2f, 0.9f, 1};
constexpr int kW = 180, kH = 320;  // portrait, like the phone screen

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        std::string error;
        ASSERT_TRUE(renderer.Init(&error)) << error;
    }
    Screenshot Draw(const DrawList& list, int w = kW, int h = kH) {
        return render_test::RenderOffscreen(renderer, list, w, h);
    }
    static float Channel(const Screenshot& s, int x, int y, int c) { return s.At(x, y)[c] / 255.0f; }
    static bool Near(const Screenshot& s, int x, int y, Rgba c, float tol = 0.02f) {
        return std::fabs(Channel(s, x, y, 0) - c.r) <= tol && std::fabs(Channel(s, x, y, 1) - c.g) <= tol &&
               std::fabs(Channel(s, x, y, 2) - c.b) <= tol;
    }
    render::Renderer renderer;
};

TEST_F(RendererTest, DrawsBoxesAndTextIntoTheFrame) {
    DrawList list = PlainScene();
    list.shapes.push_back(Box({0, 0, 10}, {2, 2, 2}, kRed));
    list.shapes.push_back(Box({0, 4, 20}, {2, 2, 2}, kBlue));
    list.ui.push_back(UiItem::Label("SCORE 1234", 0, 10, kW, 60, 40, {1, 1, 0, 1}, render::HAlign::Center,
                                    render::VAlign::Middle));
    Screenshot shot = Draw(list);
    ASSERT_EQ(shot.width, kW);
    ASSERT_EQ(shot.height, kH);
    EXPECT_TRUE(Near(shot, kW / 2, kH / 2, kRed)) << "the near box sits in the middle of the view";
    float bx, by;
    ASSERT_TRUE(Centroid(shot, kBlue, 0.02f, bx, by)) << "the far box is drawn";
    EXPECT_LT(by, kH / 2.0f) << "higher in the world is higher on screen";

    // The label's band at the bottom holds yellow glyph pixels, and not only yellow: it is text,
    // not a filled block.
    int yellow = 0, grey = 0;
    for (int y = kH - 70; y < kH - 10; ++y)
        for (int x = 0; x < kW; ++x) {
            if (Near(shot, x, y, {1, 1, 0, 1}, 0.05f)) ++yellow;
            if (Near(shot, x, y, list.clearColour, 0.02f)) ++grey;
        }
    EXPECT_GT(yellow, 200);
    EXPECT_GT(grey, 2000);
    EXPECT_GT(renderer.stats().glyphs, 8);  // the space draws nothing

    // The same frame without the label differs only in that band.
    list.ui.clear();
    Screenshot plain = Draw(list);
    EXPECT_TRUE(Near(plain, kW / 2, kH - 40, list.clearColour));
    EXPECT_EQ(std::vector<uint8_t>(plain.rgba.begin(), plain.rgba.begin() + kW * 4 * (kH - 80)),
              std::vector<uint8_t>(shot.rgba.begin(), shot.rgba.begin() + kW * 4 * (kH - 80)));
}

TEST_F(RendererTest, LightsTheFaceTurnedTowardsIt) {
    // Light travelling along +z hits the faces that look back at the camera; if the winding
    // or culling were inside out, the far (unlit) faces would show instead.
    DrawList list = PlainScene();
    list.light.direction = {0, 0, 1};
    list.light.colour = {1, 1, 1, 1};
    list.light.ambient = {0.2f, 0.2f, 0.2f, 1};
    list.light.groundAmbient = {0.2f, 0.2f, 0.2f, 1};
    render::ShapeItem box = Box({0, 0, 8}, {2, 2, 2}, {0.5f, 0.5f, 0.5f, 1});
    list.shapes.push_back(box);
    Screenshot lit = Draw(list);
    EXPECT_NEAR(Channel(lit, kW / 2, kH / 2, 0), 0.5f * 1.2f, 0.03f);

    for (auto kind : {render::ShapeKind::Sphere, render::ShapeKind::Cylinder, render::ShapeKind::Capsule}) {
        list.shapes[0].kind = kind;
        list.shapes[0].world =
            render::Mat4::Trs({0, 0, 8}, render::Quat::AxisAngle({1, 0, 0}, 90), {1, 1, 1});
        Screenshot s = Draw(list);
        EXPECT_GT(Channel(s, kW / 2, kH / 2, 0), 0.5f) << "shape kind " << static_cast<int>(kind);
    }
    // A mirrored transform keeps its outside out.
    list.shapes[0] = box;
    list.shapes[0].world = render::Mat4::Trs({0, 0, 8}, {}, {-1, 1, 1});
    Screenshot mirrored = Draw(list);
    EXPECT_NEAR(Channel(mirrored, kW / 2, kH / 2, 0), 0.5f * 1.2f, 0.03f);
}

TEST_F(RendererTest, BendsTheWorldAwayFromTheCamera) {
    DrawList list = PlainScene();
    list.shapes.push_back(Box({0, 0, 40}, {2, 2, 2}, kRed));
    float x0, y0, x1, y1;
    ASSERT_TRUE(Centroid(Draw(list), kRed, 0.02f, x0, y0));

    list.curveStrength = 0.002f;  // down along the track: 0.002 * 40^2 = 3.2 units lower
    ASSERT_TRUE(Centroid(Draw(list), kRed, 0.02f, x1, y1));
    EXPECT_GT(y1, y0 + 10) << "lower on screen (image rows grow downwards)";
    EXPECT_NEAR(x1, x0, 1.0f);

    list.curveStrength = 0;
    list.curveStrength2 = 0.0015f;  // sideways: +x is to the right
    ASSERT_TRUE(Centroid(Draw(list), kRed, 0.02f, x1, y1));
    EXPECT_GT(x1, x0 + 10);
    EXPECT_NEAR(y1, y0, 1.0f);

    // A shape beside the camera (depth 0) does not move at all.
    DrawList near = PlainScene();
    near.camera.position = {0, 0, -3};
    near.shapes.push_back(Box({0, 0, -3 + 3}, {1, 1, 0.01f}, kRed));
    ASSERT_TRUE(Centroid(Draw(near), kRed, 0.02f, x0, y0));
    near.curveStrength = 0.002f;
    ASSERT_TRUE(Centroid(Draw(near), kRed, 0.02f, x1, y1));
    EXPECT_NEAR(y1, y0, 1.5f);
}

TEST_F(RendererTest, CullingKeepsWhatReachesIntoView) {
    DrawList list = PlainScene();
    // Its centre is behind the camera, but it reaches far ahead: must still draw.
    list.shapes.push_back(Box({0, -2, 0}, {3, 1, 60}, kRed));
    list.shapes.push_back(Box({0, 0, -30}, {1, 1, 1}, kBlue));   // behind
    list.shapes.push_back(Box({200, 0, 10}, {1, 1, 1}, kBlue));  // far to the side
    // Ahead but far below the view, only bent into it.
    list.curveStrength2 = 0.0015f;
    list.shapes.push_back(Box({-60, 0, 200}, {4, 4, 4}, kBlue));
    list.camera.farPlane = 400;
    Screenshot shot = Draw(list);
    EXPECT_TRUE(Near(shot, kW / 2, kH - 5, kRed));
    EXPECT_EQ(renderer.stats().shapesCulled, 2);
    EXPECT_EQ(renderer.stats().shapesDrawn, 2);
    float x, y;
    EXPECT_TRUE(Centroid(shot, kBlue, 0.02f, x, y)) << "the bent box is on screen";
}

TEST_F(RendererTest, FogFadesDistantShapesToTheFogColour) {
    DrawList list = PlainScene();
    list.fog = {true, {0.9f, 0.9f, 0.9f, 1}, 20, 60};
    list.shapes.push_back(Box({0, 0, 10}, {2, 2, 2}, kRed));
    EXPECT_TRUE(Near(Draw(list), kW / 2, kH / 2, kRed)) << "nearer than the fog start: untouched";
    list.shapes[0] = Box({0, 0, 41}, {4, 4, 2}, kRed);  // front face at 40: halfway into the fog
    Screenshot half = Draw(list);
    EXPECT_NEAR(Channel(half, kW / 2, kH / 2, 1), (0.1f + 0.9f) / 2, 0.04f);
    list.shapes[0] = Box({0, 0, 80}, {8, 8, 2}, kRed);
    EXPECT_TRUE(Near(Draw(list), kW / 2, kH / 2, list.fog.colour)) << "past the fog end: hidden";

    // A long floor: fog is worked out per vertex, so the floor must not fog its near part
    // just because its far end is deep in the fog.
    list.fog.start = 30;
    list.camera.position = {0, 2, 0};
    list.shapes[0] = Box({0, -0.5f, 55}, {10, 1, 100}, kRed);
    // The screen row where the floor is a given distance ahead (the eye is 2 above it).
    auto rowAt = [](float ahead) {
        return static_cast<int>(kH / 2 + (2 / ahead) / std::tan(30 * 3.14159265f / 180) * kH / 2);
    };
    Screenshot floor = Draw(list);
    EXPECT_TRUE(Near(floor, kW / 2, rowAt(20), kRed, 0.03f)) << "the floor 20 units ahead is still clear";
    EXPECT_TRUE(Near(floor, kW / 2, rowAt(90), list.fog.colour, 0.03f)) << "90 ahead: fogged";
}

TEST_F(RendererTest, BlendsTranslucentShapesAndUi) {
    DrawList list = PlainScene();
    list.shapes.push_back(Box({0, 0, 6}, {1, 1, 1}, {0, 0, 1, 0.5f}));  // listed first, nearer
    list.shapes.push_back(Box({0, 0, 12}, {6, 6, 1}, {1, 0, 0, 1}));
    list.ui.push_back(UiItem::Rectangle(0, 0, 40, 40, {1, 1, 1, 0.5f}));
    Screenshot shot = Draw(list);
    EXPECT_TRUE(Near(shot, kW / 2, kH / 2, {0.5f, 0, 0.5f, 1}, 0.03f));
    EXPECT_TRUE(Near(shot, 10, kH - 10, {0.75f, 0.75f, 0.75f, 1}, 0.03f));  // over the grey clear
    EXPECT_EQ(shot.At(10, kH - 10)[3], 255) << "the frame stays opaque for the page behind it";
}

TEST_F(RendererTest, UiCanvasScalesToTheFramebuffer) {
    DrawList list = PlainScene();
    list.canvasWidth = 1080;
    list.canvasHeight = 1920;
    list.ui.push_back(UiItem::Rectangle(540, 960, 540, 960, kRed));  // the top-right quarter
    Screenshot shot = Draw(list);
    EXPECT_TRUE(Near(shot, kW * 3 / 4, kH / 4, kRed));
    EXPECT_TRUE(Near(shot, kW / 4, kH / 4, list.clearColour));
    EXPECT_TRUE(Near(shot, kW * 3 / 4, kH * 3 / 4, list.clearColour));
}

TEST_F(RendererTest, UiShapesAreCutByTheirDistanceToTheEdge) {
    // Each case draws one red shape in a 100x100 box at the foot-left of the frame and samples
    // points inside it (x, y from the box's foot-left, y up): red or the clear colour.
    struct Probe {
        int x, y;
        bool red;
    };
    struct Case {
        const char* what;
        void (*shape)(UiItem&);
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"a rounded box: corners cut, edges kept",
         [](UiItem& u) { u.radius = 30; },
         {{50, 50, true}, {3, 3, false}, {97, 97, false}, {2, 50, true}, {50, 97, true}}},
        {"a disc", [](UiItem& u) { u.radius = 50; }, {{50, 50, true}, {12, 12, false}, {50, 4, true}}},
        {"a ring: the middle open",
         [](UiItem& u) {
             u.radius = 50;
             u.stroke = 12;
         },
         {{50, 50, false}, {50, 5, true}, {95, 50, true}, {30, 50, false}}},
        {"a square turned into a diamond",
         [](UiItem& u) { u.angle = 0.785398f; },
         {{50, 50, true}, {5, 5, false}, {95, 95, false}, {50, 92, true}}},
        {"cut above the middle", [](UiItem& u) { u.clipY = 0; }, {{50, 30, true}, {50, 70, false}}},
        {"squashed to half its height",
         [](UiItem& u) { u.squash = 0.5f; },
         {{50, 50, true}, {50, 20, false}, {50, 80, false}}},
    };
    for (const Case& c : cases) {
        DrawList list = PlainScene();
        UiItem u = UiItem::Rectangle(0, 0, 100, 100, kRed);
        c.shape(u);
        list.ui.push_back(u);
        Screenshot shot = Draw(list);
        for (const Probe& p : c.probes)
            EXPECT_EQ(Near(shot, p.x, kH - 1 - p.y, kRed, 0.05f), p.red)
                << c.what << " at (" << p.x << ", " << p.y << ")";
    }
    // A soft edge ramps: half seen where the hard edge would be.
    DrawList list = PlainScene();
    UiItem shadow = UiItem::Rectangle(0, 0, 100, 100, {0, 0, 0, 1});
    shadow.soft = 20;
    list.ui.push_back(shadow);
    Screenshot shot = Draw(list);
    const float edge = Channel(shot, 100, kH - 51, 0), grey = list.clearColour.r;
    EXPECT_GT(edge, 0.2f * grey);
    EXPECT_LT(edge, 0.8f * grey);
}

TEST_F(RendererTest, TheDisplayFaceDrawsBesideTheTextFace) {
    // Both faces share one texture: each label draws its own glyphs, not the other's.
    auto inkOf = [&](int face) {
        DrawList list = PlainScene();
        UiItem label = UiItem::Label("1234567890", 0, 0, kW, 60, 40, {1, 1, 0, 1});
        label.face = face;
        list.ui.push_back(label);
        Screenshot shot = Draw(list);
        std::vector<bool> ink;
        for (int y = kH - 60; y < kH; ++y)
            for (int x = 0; x < kW; ++x) ink.push_back(Near(shot, x, y, {1, 1, 0, 1}, 0.1f));
        return ink;
    };
    const std::vector<bool> text = inkOf(0), display = inkOf(1);
    EXPECT_GT(std::count(text.begin(), text.end(), true), 300);
    EXPECT_GT(std::count(display.begin(), display.end(), true), 300);
    EXPECT_NE(text, display) << "the two faces look different";
}

TEST_F(RendererTest, SkyFillsTheBackgroundAndTurnsWithItsRotation) {
    DrawList list = PlainScene();
    list.sky.enabled = true;
    list.shapes.push_back(Box({0, 0, 10}, {2, 2, 2}, kRed));
    list.camera.rotation = render::Quat::AxisAngle({1, 0, 0}, -20);  // look up a little
    Screenshot a = Draw(list);
    EXPECT_TRUE(Near(a, kW / 2, kH / 2 + 100, kRed)) << "shapes stay in front of the sky";
    EXPECT_FALSE(Near(a, 5, 5, list.clearColour)) << "the sky covers the clear colour";
    EXPECT_GT(Channel(a, 5, 5, 2), Channel(a, 5, 5, 0)) << "blue above";

    auto turned = [&](float degrees) {
        list.sky.rotation = degrees;
        return Draw(list).rgba;
    };
    std::vector<uint8_t> r0 = turned(0), r90 = turned(90), r360 = turned(360);
    EXPECT_NE(r0, r90);
    size_t differing = 0;
    for (size_t i = 0; i < r0.size(); ++i) differing += std::abs(int(r0[i]) - int(r360[i])) > 2;
    EXPECT_LT(differing, r0.size() / 1000) << "a full turn is the same sky";
}

TEST_F(RendererTest, SpinTurnsAShapeWithTime) {
    DrawList list = PlainScene();
    render::ShapeItem bar = Box({0, 0, 10}, {6, 0.5f, 0.5f}, kRed);
    bar.look = render::Look::Spin;
    list.shapes.push_back(bar);
    int wide = 0, turned = 0;
    float x, y;
    Centroid(Draw(list), kRed, 0.05f, x, y, &wide);
    list.time = 90.0f / render::Renderer::kSpinDegreesPerSecond;  // a quarter turn: end-on
    Centroid(Draw(list), kRed, 0.05f, x, y, &turned);
    EXPECT_LT(turned, wide / 4);
}

TEST_F(RendererTest, ScreenshotsSaveAsPng) {
    DrawList list = PlainScene();
    list.shapes.push_back(Box({0, 0, 10}, {2, 2, 2}, kRed));
    Screenshot shot = Draw(list, 64, 48);
    testsupport::TempDir dir;  // its own: other test runs may share the machine's /tmp
    std::string path = dir.File("shot.png");
    std::string error;
    ASSERT_TRUE(shot.SavePng(path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    EXPECT_EQ(std::vector<unsigned char>(head.begin(), head.begin() + 8),
              (std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(head[19], 64);  // IHDR width and height, big-endian
    EXPECT_EQ(head[23], 48);

    EXPECT_FALSE(shot.SavePng("/nonexistent-dir/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

}  // namespace

namespace {

// The 3D view drawn below full size lands where the full-size one does, stretched over the
// frame, while a UI rectangle keeps its exact pixel edges.
TEST_F(RendererTest, ABelowFullSceneScaleStretchesTheViewAndKeepsTheUiSharp) {
    DrawList list = PlainScene();
    list.shapes.push_back(Box({0, 0, 10}, {2, 2, 2}, kRed));
    list.ui.push_back(UiItem::Rectangle(31, 41, 50, 50, kBlue));
    auto draw = [&](float scale) {
        render::RenderTarget target;
        std::string error;
        EXPECT_TRUE(target.Create(kW, kH, &error)) << error;
        target.Bind();
        renderer.Render(list, kW, kH, scale);
        Screenshot shot = Screenshot::Capture(kW, kH);
        render::RenderTarget::BindDefault();
        return shot;
    };
    const Screenshot full = draw(1), half = draw(0.5f);
    float fx, fy, hx, hy;
    int fullCount = 0, halfCount = 0;
    ASSERT_TRUE(Centroid(full, kRed, 0.02f, fx, fy, &fullCount));
    ASSERT_TRUE(Centroid(half, kRed, 0.1f, hx, hy, &halfCount));
    EXPECT_NEAR(hx, fx, 1.5f);
    EXPECT_NEAR(hy, fy, 1.5f);
    EXPECT_NEAR(halfCount, fullCount, fullCount * 0.2);  // the stretched edges blur by a pixel
    // The rectangle's edge pixels in both (rows counted from the top: canvas y 41..91 is rows
    // kH-91..kH-42).
    for (const Screenshot* shot : {&full, &half}) {
        EXPECT_TRUE(Near(*shot, 31, kH - 60, kBlue));
        EXPECT_FALSE(Near(*shot, 30, kH - 60, kBlue));
        EXPECT_TRUE(Near(*shot, 80, kH - 60, kBlue));
        EXPECT_FALSE(Near(*shot, 81, kH - 60, kBlue));
    }
}

// A picture of a scene shows inside its item's rect from the second frame on, in place of the sketch
// listed after it and in the interface's order (an item listed after that covers it), fades with the
// item's alpha, and is drawn again after the renderer is made afresh (a lost context); a picture the
// renderer was not given leaves its sketch.
TEST_F(RendererTest, PicturesOfScenesShowInTheirRectsInOrder) {
    DrawList scene = PlainScene();
    scene.clearColour = kBlue;
    scene.shapes.push_back(Box({0, 0, 10}, {2, 2, 2}, kRed));  // the middle of the picture
    renderer.SetPictures({{"map_test", scene}});

    DrawList list = PlainScene();
    const Rgba sketchGreen{0.1f, 0.8f, 0.2f, 1};
    UiItem picture = UiItem::Rectangle(40, 100, 100, 120, {1, 1, 1, 1});  // centre (90, 160) from the foot
    picture.picture = "map_test";
    picture.sketchItems = 1;  // the sketch it stands for
    list.ui.push_back(picture);
    list.ui.push_back(UiItem::Rectangle(60, 140, 60, 40, sketchGreen));
    list.ui.push_back(UiItem::Rectangle(40, 100, 100, 10, {1, 1, 0, 1}));  // a band over its foot
    UiItem unknown = UiItem::Rectangle(0, 280, 40, 40, {1, 1, 1, 1});
    unknown.picture = "map_none";
    unknown.sketchItems = 1;
    list.ui.push_back(unknown);
    list.ui.push_back(UiItem::Rectangle(0, 280, 40, 40, sketchGreen));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first drawn" : "after Shutdown and Init");
        // The first frame after Init is not held up by the picture: the sketch shows instead.
        EXPECT_TRUE(Near(Draw(list), 90, kH - 160, sketchGreen));
        Screenshot shot = Draw(list);
        EXPECT_TRUE(Near(shot, 90, kH - 160, kRed)) << "the scene's box in the picture's middle";
        EXPECT_TRUE(Near(shot, 45, kH - 200, kBlue)) << "the scene's own background";
        EXPECT_TRUE(Near(shot, 90, kH - 105, {1, 1, 0, 1})) << "the band listed after it covers it";
        EXPECT_TRUE(Near(shot, 20, kH - 160, list.clearColour)) << "nothing outside its rect";
        EXPECT_TRUE(Near(shot, 20, kH - 300, sketchGreen)) << "an unknown picture leaves its sketch";
        EXPECT_TRUE(Near(shot, 65, kH - 145, kBlue)) << "the sketch a drawn picture stands for is left out";
        renderer.Shutdown();
        std::string error;
        ASSERT_TRUE(renderer.Init(&error)) << error;
    }
    list.ui[0].colour.a = 0.5f;
    Draw(list);  // the first frame since Init
    Screenshot faded = Draw(list);
    const Rgba grey = list.clearColour;
    EXPECT_TRUE(Near(faded, 45, kH - 200,
                     {(kBlue.r + grey.r) / 2, (kBlue.g + grey.g) / 2, (kBlue.b + grey.b) / 2, 1}, 0.03f));
}

}  // namespace
