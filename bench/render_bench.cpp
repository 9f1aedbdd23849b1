// Frame cost of a run scene at the phone's 1080x1920: a stand-in stretch of track with about 700
// shapes and the in-run UI, and the game's own "SceneRoad" as the content builds it.
// Needs an X display (scripts/with-display.sh provides one). The counters report the median and
// 90th-percentile frame; set TRILANE_RENDER_BENCH_PNG=path to save the measured frame.
#include <benchmark/benchmark.h>

#if defined(TRILANE_HAVE_DESKTOP)

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include "content/content.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"

#include "bench/side_by_side.h"
#include "platform/glfw/glfw_window.h"
#include "render/render_target.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"
#include "render/screenshot.h"

namespace {

using render::Look;
using render::Mat4;
using render::Quat;
using render::Rgba;
using render::ShapeItem;
using render::ShapeKind;
using render::Vec3;

// Gives the world matrix unit scale and carries the dimensions in size instead, so pos is the
// shape's centre and size its full extent. A box 0.5 high placed at y -0.25 therefore has its top
// face at y 0.
ShapeItem Item(ShapeKind kind, Vec3 pos, Vec3 size, Rgba colour, Look look = Look::Plain, Quat rot = {}) {
    ShapeItem s;
    s.kind = kind;
    s.world = Mat4::Trs(pos, rot, {1, 1, 1});
    s.size = size;
    s.colour = colour;
    s.look = look;
    return s;
}

// A stretch of track as the run shows it: three lanes of 30-unit tiles ahead of the runner,
// barriers, trains, coins, lamps and houses either side, the runner, and the run's UI.
render::DrawList RunScene() {
    // The scene is built from constants and a fixed seed, so two calls give the same list.
    // BM_RunSceneFrame relies on that when it rebuilds the scene for its picture after the
    // measured frames have moved the time on.
    render::DrawList list;
    // The runner stands at the origin and the track runs towards positive z, so the camera sits
    // 7.5 units behind and 4.2 above. The last tile ends at z 270, well inside the far plane of
    // 400.
    list.camera.position = {0, 4.2f, -7.5f};
    list.camera.rotation = Quat::AxisAngle({1, 0, 0}, 14);
    list.camera.fovY = 60;
    list.camera.farPlane = 400;
    list.curveStrength = 0.0016f;
    list.curveStrength2 = -0.0009f;
    list.sky.rotation = 37;
    list.time = 12.5f;

    const float lane = 2.5f;
    uint32_t seed = 12345;
    // A linear congruential step that wraps at 32 bits; the top 24 bits divided by 2^24 give a
    // float from 0 up to but not including 1. From seed 12345 the first result is about 0.02. The
    // draws form one sequence, so adding, removing or reordering a call changes the shapes that
    // come after it and makes timings hard to compare with earlier ones.
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / float(1 << 24);
    };
    // Ten tiles, with z0 from -30 to 240. Tile -1 lies behind the runner and fills the ground
    // around the camera at z -7.5.
    for (int tile = -1; tile < 9; ++tile) {
        float z0 = tile * 30.0f;
        list.shapes.push_back(
            Item(ShapeKind::Box, {0, -0.25f, z0 + 15}, {9, 0.5f, 30}, {0.42f, 0.4f, 0.38f, 1}));
        for (int l = -1; l <= 1; ++l)
            for (int sl = 0; sl < 6; ++sl)  // sleepers
                list.shapes.push_back(Item(ShapeKind::Box, {l * lane, 0.02f, z0 + 2.5f + sl * 5},
                                           {2, 0.08f, 0.5f}, {0.35f, 0.25f, 0.18f, 1}));
        for (int l = -1; l <= 1; ++l) {  // rails
            list.shapes.push_back(Item(ShapeKind::Box, {l * lane - 0.6f, 0.1f, z0 + 15}, {0.1f, 0.1f, 30},
                                       {0.7f, 0.7f, 0.72f, 1}));
            list.shapes.push_back(Item(ShapeKind::Box, {l * lane + 0.6f, 0.1f, z0 + 15}, {0.1f, 0.1f, 30},
                                       {0.7f, 0.7f, 0.72f, 1}));
        }
        for (int b = 0; b < 2; ++b) {  // barriers
            // rnd() stays below 1, so the cast gives 0, 1 or 2 and the lane is -1, 0 or 1. The
            // first draw, about 0.02, gives 0, which puts the first barrier at x -2.5.
            float x = (static_cast<int>(rnd() * 3) - 1) * lane;
            list.shapes.push_back(Item(ShapeKind::Box, {x, 0.6f, z0 + 8 + b * 12}, {2, 1.2f, 0.3f},
                                       {0.9f, 0.2f, 0.15f, 1}, Look::Striped));
        }
        // Tile -1 gets no train: it would cover z -14.5 to -5.5, level with the camera at -7.5.
        // That tile also draws one random number fewer than the others.
        if (tile >= 0) {  // a train
            float x = (static_cast<int>(rnd() * 3) - 1) * lane;
            list.shapes.push_back(
                Item(ShapeKind::Box, {x, 1.6f, z0 + 20}, {2.2f, 3.2f, 9}, {0.2f, 0.45f, 0.75f, 1}));
            // A thin pale panel on the end of the train that faces the camera. The body starts at
            // z0 + 15.5 and the panel is centred at z0 + 15.4, just in front, so the two faces do
            // not fight for depth.
            list.shapes.push_back(
                Item(ShapeKind::Box, {x, 2.2f, z0 + 15.4f}, {1.8f, 0.8f, 0.1f}, {0.8f, 0.9f, 1, 1}));
        }
        for (int c = 0; c < 14; ++c)  // coins
            list.shapes.push_back(
                Item(ShapeKind::Cylinder, {lane * ((c / 7) % 2 ? 1.0f : -1.0f), 0.9f, z0 + 2 + c * 2},
                     {0.8f, 0.12f, 0.8f}, {1, 0.8f, 0.1f, 1}, Look::Spin, Quat::AxisAngle({1, 0, 0}, 90)));
        for (int side = -1; side <= 1; side += 2) {
            for (int h = 0; h < 3; ++h) {  // houses with roofs
                // Heights run from 4 up to 10. Centring the walls at height / 2 keeps their base
                // on the ground, and the roof, 1 thick and centred at height + 0.5, rests exactly
                // on top.
                float hz = z0 + 5 + h * 10, height = 4 + rnd() * 6;
                list.shapes.push_back(Item(ShapeKind::Box, {side * 9.5f, height / 2, hz}, {6, height, 8},
                                           {0.6f + 0.3f * rnd(), 0.55f, 0.5f, 1}));
                list.shapes.push_back(Item(ShapeKind::Box, {side * 9.5f, height + 0.5f, hz}, {6.4f, 1, 8.4f},
                                           {0.5f, 0.2f, 0.15f, 1}));
            }
            for (int t = 0; t < 3; ++t) {  // lamps and trees
                float tz = z0 + t * 10;
                list.shapes.push_back(Item(ShapeKind::Cylinder, {side * 5.5f, 1.5f, tz}, {0.15f, 3, 0.15f},
                                           {0.2f, 0.2f, 0.22f, 1}));
                list.shapes.push_back(Item(ShapeKind::Sphere, {side * 5.5f, 3.1f, tz}, {0.4f, 0.4f, 0.4f},
                                           {1, 0.95f, 0.7f, 1}));
                list.shapes.push_back(Item(ShapeKind::Cylinder, {side * 6.5f, 0.8f, tz + 5},
                                           {0.3f, 1.6f, 0.3f}, {0.4f, 0.25f, 0.1f, 1}));
                list.shapes.push_back(Item(ShapeKind::Sphere, {side * 6.5f, 2.2f, tz + 5}, {1.8f, 1.8f, 1.8f},
                                           {0.2f, 0.55f, 0.2f, 1}));
            }
        }
        list.shapes.push_back(Item(ShapeKind::Sphere, {0, 1.2f, z0 + 25}, {0.7f, 0.7f, 0.7f},
                                   {0.3f, 0.9f, 1, 1}, Look::Sparkle));
    }
    // The runner.
    Rgba skin{0.95f, 0.75f, 0.6f, 1}, shirt{0.9f, 0.5f, 0.1f, 1}, trousers{0.2f, 0.25f, 0.5f, 1};
    list.shapes.push_back(Item(ShapeKind::Capsule, {0, 1.35f, 0}, {0.6f, 1, 0.4f}, shirt));
    list.shapes.push_back(Item(ShapeKind::Sphere, {0, 2.1f, 0}, {0.45f, 0.45f, 0.45f}, skin));
    for (int s = -1; s <= 1; s += 2) {
        list.shapes.push_back(
            Item(ShapeKind::Capsule, {s * 0.17f, 0.45f, 0}, {0.22f, 0.9f, 0.22f}, trousers));
        list.shapes.push_back(Item(ShapeKind::Capsule, {s * 0.42f, 1.4f, 0}, {0.18f, 0.8f, 0.18f}, skin));
    }
    // A flattened, mostly transparent sphere centred just above the ground's top face at y 0, so
    // it is not hidden by the ground.
    list.shapes.push_back(
        Item(ShapeKind::Sphere, {0, 0.05f, 0}, {0.9f, 0.05f, 0.6f}, {0, 0, 0, 0.35f}));  // shadow

    // The UI items below are placed in these canvas units: the right-hand panel ends at 760 + 300
    // = 1060, leaving the same margin of 20 as the left one.
    list.canvasWidth = 1080;
    list.canvasHeight = 1920;
    using render::HAlign;
    using render::UiItem;
    using render::VAlign;
    list.ui.push_back(UiItem::Rectangle(20, 1780, 300, 110, {0, 0, 0, 0.35f}));
    list.ui.push_back(
        UiItem::Label("012345", 20, 1780, 300, 110, 80, {1, 1, 1, 1}, HAlign::Center, VAlign::Middle));
    list.ui.push_back(UiItem::Rectangle(760, 1780, 300, 110, {0, 0, 0, 0.35f}));
    list.ui.push_back(
        UiItem::Label("x 87", 760, 1780, 300, 110, 70, {1, 0.85f, 0.2f, 1}, HAlign::Center, VAlign::Middle));
    list.ui.push_back(UiItem::Rectangle(990, 1660, 20, 70, {1, 1, 1, 0.9f}));
    list.ui.push_back(UiItem::Rectangle(1030, 1660, 20, 70, {1, 1, 1, 0.9f}));
    list.ui.push_back(UiItem::Label("Swipe to dodge, tap to jump", 0, 120, 1080, 80, 48, {1, 1, 1, 0.9f},
                                    HAlign::Center, VAlign::Middle));
    return list;
}

// The offscreen side of the benchmarks: a hidden window that supplies the GL context, a renderer
// set up in that context and the target its frames go to. When ok is false, error holds the reason
// and the other members must not be drawn with.
struct Gpu {
    platform::GlfwWindow window;
    render::Renderer renderer;
    render::RenderTarget target;
    std::string error;
    bool ok = false;
};

// Built on the first call and shared from then on. It is never deleted, so no GL object is
// destroyed during static destruction. A failed setup is kept too: later callers see the same ok
// and error and skip.
Gpu& SharedGpu() {
    static Gpu* gpu = [] {
        auto* g = new Gpu();
        platform::WindowOptions options;
        // The window can be tiny and hidden because the frames are drawn into the 1080x1920
        // target, not into it.
        options.visible = false;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        // The order matters: the renderer and the target need the context that the window opens.
        // The && chain stops at the first failure, leaving ok false.
        g->ok = g->window.Open(options, &g->error) && g->renderer.Init(&g->error) &&
                g->target.Create(1080, 1920, &g->error);
        return g;
    }();
    return *gpu;
}

// Times Render plus glFinish on the fixed scene, offscreen. Since the benchmark uses manual time,
// the library sees only the seconds passed to SetIterationTime, and the bookkeeping after them is
// left out.
void BM_RunSceneFrame(benchmark::State& state) {
    Gpu& gpu = SharedGpu();
    if (!gpu.ok) {
        state.SkipWithError(("no OpenGL ES context: " + gpu.error).c_str());
        return;
    }
    render::DrawList list = RunScene();
    // This needs the hidden window's context to be current. It is not made current here, which is
    // why the window benchmarks below switch back to it when they finish.
    gpu.target.Bind();
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        gpu.renderer.Render(list, 1080, 1920);
        glFinish();  // llvmpipe draws on flush; wait so the frame's real cost is counted
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1000);
        // Moves the animation on by a sixtieth of a second per frame, outside the timed span, so
        // successive frames are not identical.
        list.time += 1.0f / 60;
        list.sky.rotation += 1.0f / 60;
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        // With 100 frames this is index 90, with a single frame index 0; the index stays below the
        // size whenever the list is not empty.
        state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
    }
    // Read before the optional picture below, which makes one more Render call on the same
    // renderer.
    state.counters["shapes_drawn"] = gpu.renderer.stats().shapesDrawn;
    state.counters["draw_calls"] = gpu.renderer.stats().drawCalls;
    state.counters["vertices"] = gpu.renderer.stats().vertices;
    if (const char* png = std::getenv("TRILANE_RENDER_BENCH_PNG")) {
        // The scene at its first moment, the same picture on every run.
        list = RunScene();
        gpu.renderer.Render(list, 1080, 1920);
        // The capture has to come before BindDefault, while the target holding the frame is still
        // bound.
        render::Screenshot shot = render::Screenshot::Capture(1080, 1920);
        std::string error;
        if (!shot.SavePng(png, &error)) state.SkipWithError(error.c_str());
    }
    render::RenderTarget::BindDefault();
}
BENCHMARK(BM_RunSceneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game's own road scene, walked by the scene renderer and drawn; the game runs between
// measured frames, so only the scene walk and the drawing are timed.
void BM_SceneRoadFrame(benchmark::State& state) {
    Gpu& gpu = SharedGpu();
    if (!gpu.ok) {
        state.SkipWithError(("no OpenGL ES context: " + gpu.error).c_str());
        return;
    }
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    engine.log().SetKeep(false);
    engine.ui().screenSize = {1080, 1920};
    content::RegisterScenes(engine);
    engine.LoadSceneNow("SceneRoad");
    // Half a second of game time passes before measuring, so the first frames after loading are
    // not in the figures.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    render::SceneRenderer scene;
    render::DrawList list;
    gpu.target.Bind();
    std::vector<double> frames;
    for (auto _ : state) {
        // Run before the clock starts, so the game's own step is not in the time.
        engine.Frame(1.0 / 60);
        auto start = std::chrono::steady_clock::now();
        scene.Build(engine, list, 1080, 1920);
        gpu.renderer.Render(list, 1080, 1920);
        glFinish();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1000);
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["shapes"] = static_cast<double>(list.shapes.size());
    state.counters["ui_items"] = static_cast<double>(list.ui.size());
    render::RenderTarget::BindDefault();
}
BENCHMARK(BM_SceneRoadFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frames drawn into a real 1080x1920 window and presented, in turns with the least a
// frame of that window can cost: clearing it and presenting. The ratio is the drawing's own share.
struct ShownWindow {
    platform::GlfwWindow window;
    std::string error;
    bool ok = false;
};

// Like SharedGpu, opened once, kept for the life of the process, with a failure remembered.
ShownWindow& SharedShownWindow() {
    static ShownWindow* shown = [] {
        auto* w = new ShownWindow();
        platform::WindowOptions options;
        options.width = 1080;
        options.height = 1920;
        // With vsync on, a swap could wait for the display, and both sides of the comparison would
        // measure the refresh rate instead of the work.
        options.vsync = false;
        w->ok = w->window.Open(options, &w->error);
        return w;
    }();
    return *shown;
}

void ClearAndPresent(ShownWindow& shown) {
    glClearColor(0.5f, 0.6f, 0.7f, 1);
    // glClear obeys the depth mask, so if a renderer left depth writes off, the depth buffer would
    // not be cleared without this.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    shown.window.SwapBuffers();
    // Finishing after the swap puts the presentation inside the measured time, in the same order
    // as the drawn frames.
    glFinish();
}

void BM_RunSceneWindowFrame(benchmark::State& state) {
    Gpu& gpu = SharedGpu();
    ShownWindow& shown = SharedShownWindow();
    if (!gpu.ok || !shown.ok) {
        state.SkipWithError(("no OpenGL ES context: " + gpu.error + shown.error).c_str());
        return;
    }
    glfwMakeContextCurrent(shown.window.handle());
    // GL objects belong to the context they were made in, so the shown window gets a renderer of
    // its own instead of the one in SharedGpu.
    render::Renderer renderer;
    std::string error;
    if (!renderer.Init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    render::DrawList list = RunScene();
    // The framebuffer's real size in pixels, which can differ from the window size asked for. The
    // drawing and the pixel count both use it.
    const int w = shown.window.framebufferWidth(), h = shown.window.framebufferHeight();
    bench::SideBySide(
        state,
        {"clear_only_window_us", 1.5,
         "the stand-in run scene at 1080x1920 (llvmpipe) drawn in a shown window / a frame that only clears "
         "it"},
        [&] {
            renderer.Render(list, w, h);
            shown.window.SwapBuffers();
            glFinish();
            list.time += 1.0f / 60;
            list.sky.rotation += 1.0f / 60;
        },
        [&] { ClearAndPresent(shown); });
    state.counters["pixels"] = static_cast<double>(w) * h;
    // Shutdown must run while the shown window's context is still current; only then is the hidden
    // window's context put back for the offscreen benchmarks.
    renderer.Shutdown();
    glfwMakeContextCurrent(gpu.window.handle());
}
BENCHMARK(BM_RunSceneWindowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SceneRoadWindowFrame(benchmark::State& state) {
    Gpu& gpu = SharedGpu();
    ShownWindow& shown = SharedShownWindow();
    if (!gpu.ok || !shown.ok) {
        state.SkipWithError(("no OpenGL ES context: " + gpu.error + shown.error).c_str());
        return;
    }
    glfwMakeContextCurrent(shown.window.handle());
    render::Renderer renderer;
    std::string error;
    if (!renderer.Init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    engine.log().SetKeep(false);
    engine.ui().screenSize = {1080, 1920};
    content::RegisterScenes(engine);
    engine.LoadSceneNow("SceneRoad");
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    render::SceneRenderer scene;
    render::DrawList list;
    const int w = shown.window.framebufferWidth(), h = shown.window.framebufferHeight();
    bench::SideBySide(
        state,
        {"clear_only_window_us", 1.5,
         "\"SceneRoad\" at 1080x1920 (llvmpipe) built and drawn in a shown window / a frame that only clears "
         "it"},
        [&] {
            // Here the game's step is inside the measured body, whereas BM_SceneRoadFrame runs it
            // before its clock starts, so the two times do not cover the same work.
            engine.Frame(1.0 / 60);
            scene.Build(engine, list, w, h);
            renderer.Render(list, w, h);
            shown.window.SwapBuffers();
            glFinish();
        },
        [&] { ClearAndPresent(shown); });
    renderer.Shutdown();
    glfwMakeContextCurrent(gpu.window.handle());
}
BENCHMARK(BM_SceneRoadWindowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// For scripts/pixel-instructions.sh: a fixed number of frames of each kind in the shown window,
// each through a function of its own that callgrind counts alone (--toggle-collect), after a
// first frame that compiles the shaders. Instructions per pixel are exact where a time wanders.
constexpr int kCountedFrames = 3;

__attribute__((noinline)) void CountedRunSceneFrame(render::Renderer& renderer, render::DrawList& list,
                                                    ShownWindow& shown, int w, int h) {
    renderer.Render(list, w, h);
    shown.window.SwapBuffers();
    glFinish();
    list.time += 1.0f / 60;
}

// A separate function around ClearAndPresent, so that the warm-up call in BM_CountedFrames, which
// goes to ClearAndPresent directly, stays out of the count.
__attribute__((noinline)) void CountedClearOnlyFrame(ShownWindow& shown) {
    ClearAndPresent(shown);
}

void BM_CountedFrames(benchmark::State& state) {
    Gpu& gpu = SharedGpu();
    ShownWindow& shown = SharedShownWindow();
    if (!gpu.ok || !shown.ok) {
        state.SkipWithError(("no OpenGL ES context: " + gpu.error + shown.error).c_str());
        return;
    }
    glfwMakeContextCurrent(shown.window.handle());
    render::Renderer renderer;
    std::string error;
    if (!renderer.Init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    render::DrawList list = RunScene();
    const int w = shown.window.framebufferWidth(), h = shown.window.framebufferHeight();
    // Argument 1 counts the clearing frames and 0 the scene frames. Both kinds are warmed up in
    // either case, so the two runs differ only in the counted loop.
    const bool clearOnly = state.range(0) == 1;
    for (auto _ : state) {
        // The first of each compiles what it needs; only the later ones are counted.
        renderer.Render(list, w, h);
        ClearAndPresent(shown);
        for (int i = 0; i < kCountedFrames; ++i) {
            if (clearOnly)
                CountedClearOnlyFrame(shown);
            else
                CountedRunSceneFrame(renderer, list, shown, w, h);
        }
    }
    // Dividing the counted instructions by frames times pixels gives the cost per pixel: a
    // 1080x1920 framebuffer has 2,073,600 pixels, so three frames make 6,220,800.
    state.counters["frames"] = kCountedFrames;
    state.counters["pixels"] = static_cast<double>(w) * h;
    renderer.Shutdown();
    glfwMakeContextCurrent(gpu.window.handle());
}
// The single iteration keeps the frames counter true. Left to choose, the library could repeat the
// loop, and more than kCountedFrames frames would be counted.
BENCHMARK(BM_CountedFrames)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#else

// Linked without the desktop libraries (trilane_glfw), there is nothing to draw with.
static void BM_RunSceneFrame(benchmark::State& state) {
    // With the error set first, the loop below runs no iterations. The benchmark stays registered
    // under its usual name, so a run shows why it was skipped instead of silently lacking it.
    state.SkipWithError("render_bench needs trilane_glfw (the desktop renderer)");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_RunSceneFrame);

#endif
