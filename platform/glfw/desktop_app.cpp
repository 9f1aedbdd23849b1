#include "platform/glfw/desktop_app.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "content/ui/ui_theme.h"
#include "engine/ads/ad_network.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/system/step_rounder.h"
#include "engine/ui/ui_system.h"
#include "platform/glfw/gamepad.h"
#include "platform/glfw/key_map.h"
#include "platform/glfw/x11_watch.h"
#include "platform/headless/replay_watcher.h"
#include "platform/overlay/overlays.h"
#include "render/ad_overlay_view.h"
#include "render/replay_bar_view.h"
#include "render/screenshot.h"
#include "render/text.h"

namespace platform {

DesktopApp::~DesktopApp() {
    Close();
}

bool DesktopApp::Open(eng::Engine& engine, const DesktopOptions& options, std::string* error) {
    Close();
    options_ = options;
    if (!window_.Open(options.window, error)) return false;
    X11Watch::Start(window_.handle());
    X11Watch::onLost = onDisplayLost;
    if (!renderer_.Init(error)) {
        window_.Close();
        return false;
    }
    if (options.renderWidth > 0 && options.renderHeight > 0 &&
        !offscreen_.Create(options.renderWidth, options.renderHeight, error)) {
        renderer_.Shutdown();
        window_.Close();
        return false;
    }
    engine_ = &engine;
    engine.SetUrlOpener(&urlOpener_);
    swapInterval_ = options.window.vsync ? 1 : 0;

    window_.onKey = [this](int key, int action) { OnKey(key, action); };
    window_.onMouseButton = [this](int button, int action) { OnMouseButton(button, action); };
    window_.onCursor = [this](double x, double y) { OnCursor(x, y); };
    window_.onFocus = [this](bool focused) { OnFocus(focused); };

    engine.ui().measureText = [](const std::string& text, int fontSize, bool display) {
        return render::TextWidth(text, static_cast<float>(fontSize), display);
    };
    engine.ui().screenSize = {static_cast<float>(renderWidth()), static_cast<float>(renderHeight())};
    engine.onRender = [this] { Draw(); };

    if (options.audio) {
        std::string why;
        audioOpen_ = audio_.Open(&why, options.verbose);
        if (audioOpen_)
            engine.audio().SetOutput(&audio_);
        else
            engine.log().Write(eng::LogLevel::Warning, why, engine.frameCount());
    }
    return true;
}

void DesktopApp::Close() {
    if (engine_) {
        engine_->onRender = nullptr;
        engine_->ui().measureText = nullptr;
        if (engine_->audio().output() == &audio_) engine_->audio().SetOutput(nullptr);
        if (engine_->urlOpener() == &urlOpener_) engine_->SetUrlOpener(nullptr);
        engine_ = nullptr;
    }
    X11Watch::onLost = nullptr;
    audio_.Close();
    audioOpen_ = false;
    if (window_.isOpen() && !X11Watch::windowGone()) {
        // The GL objects need their context (and a window destroyed from outside has none).
        glfwMakeContextCurrent(window_.handle());
        offscreen_.Release();
        renderer_.Shutdown();
    }
    window_.Close();
    X11Watch::Stop();
}

int DesktopApp::renderWidth() const {
    return offscreen_.width() > 0 ? offscreen_.width() : window_.framebufferWidth();
}

int DesktopApp::renderHeight() const {
    return offscreen_.height() > 0 ? offscreen_.height() : window_.framebufferHeight();
}

int DesktopApp::Run() {
    if (!engine_) return 1;
    // Paced on the wall clock; each frame plays its length rounded to a tenth of a millisecond
    // (what a recording keeps), or the length a replay gives.
    eng::StepRounder rounder;
    double last = engine_->clock().Now();
    for (int frame = 1; options_.frames <= 0 || frame <= options_.frames; ++frame) {
        if (frame == options_.frames && !options_.screenshotPath.empty())
            RequestScreenshot(options_.screenshotPath);
        double now = engine_->clock().Now();
        // A fixed frame time (--dt) is played as it is, to the tenth of a millisecond.
        double dt = options_.fixedFrameTime > 0
                        ? static_cast<double>(
                              std::llround(options_.fixedFrameTime * eng::StepRounder::kTicksPerSecond)) /
                              eng::StepRounder::kTicksPerSecond
                        : rounder.Next(now - last);
        last = now;
        if (!Frame(dt)) break;
    }
    if (!options_.screenshotPath.empty() && !screenshotError_.empty()) {
        engine_->log().Write(eng::LogLevel::Error, screenshotError_, engine_->frameCount());
        return 1;
    }
    return 0;
}

bool DesktopApp::Frame(double dt) {
    if (!engine_ || !window_.isOpen() || endRequested_.load()) return false;
    window_.PollEvents();  // input callbacks feed the engine before its frame
    if (!WindowStillThere()) return false;
    if (watcher_) watcher_->BeginAskedFor();  // the game-over panel's Watch replay
    if (engine_->input().hasFocus() && !Watching()) PollGamepad(engine_->input());
    if (window_.ShouldClose()) return false;
    engine_->ui().screenSize = {static_cast<float>(renderWidth()), static_cast<float>(renderHeight())};
    if (engine_->vSyncCount != swapInterval_ && options_.window.visible) {
        swapInterval_ = engine_->vSyncCount;
        glfwSwapInterval(std::max(0, swapInterval_));
    }
    // A replay at 2x or 4x runs its frames two or four at a time, drawing the last of them.
    const int frames = watcher_ ? watcher_->framesPerShownFrame() : 1;
    for (int i = 0; i < frames; ++i) {
        // The drawing is moved aside, not copied: it keeps state of its own (the first frame's
        // log line is written once).
        std::function<void()> held;
        const bool drawn = i + 1 == frames;
        if (!drawn) held.swap(engine_->onRender);
        engine_->Frame(watcher_ ? watcher_->BeforeFrame(dt) : dt);
        if (!drawn) engine_->onRender.swap(held);
        if (afterFrame) afterFrame();
        if (watcher_) watcher_->AfterFrame();
    }
    if (audioOpen_) audio_.Update(engine_->audio().mixer());
    window_.SwapBuffers();
    return WindowStillThere() && !window_.ShouldClose() && !endRequested_.load();
}

bool DesktopApp::WindowStillThere() {
    for (const std::string& line : X11Watch::TakeErrors())
        engine_->log().Write(eng::LogLevel::Warning, line, engine_->frameCount());
    return !X11Watch::windowGone();
}

void DesktopApp::RequestScreenshot(const std::string& path) {
    screenshotPath_ = path;
    // Set in advance so that a frame which draws nothing, such as one with a minimised window,
    // counts as a failure; Draw clears it before saving.
    screenshotError_ = "screenshot " + path + ": no frame was drawn";
}

void DesktopApp::Draw() {
    const int w = renderWidth(), h = renderHeight();
    if (w <= 0 || h <= 0) return;  // minimised
    sceneRenderer_.Build(*engine_, list_, w, h);
    DrawOverlays(list_, Watching() ? watcher_ : nullptr);
    if (offscreen_.width() > 0) offscreen_.Bind();
    renderer_.Render(list_, w, h);
    if (!screenshotPath_.empty()) {
        render::Screenshot shot = render::Screenshot::Capture(w, h);
        screenshotError_.clear();
        shot.SavePng(screenshotPath_, &screenshotError_);
        screenshotPath_.clear();
    }
    if (offscreen_.width() > 0) render::RenderTarget::BindDefault();
}

bool DesktopApp::Watching() const {
    return watcher_ && watcher_->watching();
}

void DesktopApp::OnKey(int key, int action) {
    if (!engine_) return;
    eng::KeyCode k = KeyFromGlfw(key);
    if (k == eng::KeyCode::None || action == GLFW_REPEAT) return;
    if (Watching()) {
        if (action == GLFW_PRESS) watcher_->Key(k);
        return;  // the replay plays the recorded keys, never the player's
    }
    auto& ads = eng::ads::AdNetwork::Instance();
    if (action == GLFW_PRESS && k == eng::KeyCode::Escape && ads.IsShowing()) {
        ads.PressClose();  // Escape closes an ad once its close control shows
        return;
    }
    if (action == GLFW_PRESS)
        engine_->input().KeyDown(k);
    else if (action == GLFW_RELEASE)
        engine_->input().KeyUp(k);
}

void DesktopApp::OnMouseButton(int button, int action) {
    if (!engine_ || button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto& ads = eng::ads::AdNetwork::Instance();
    const eng::Vector2 pos{cursorX_, cursorY_};
    if (Watching() || pressOnReplayBar_) {
        // The replay's controls act on the release; a press never reaches the game.
        if (action == GLFW_PRESS) {
            pressOnReplayBar_ = true;
        } else if (action == GLFW_RELEASE && pressOnReplayBar_) {
            pressOnReplayBar_ = false;
            ReleaseOnReplayBar(Watching() ? watcher_ : nullptr, engine_->ui().screenSize, pos);
        }
        return;
    }
    if (action == GLFW_PRESS) {
        // A press on the ad belongs to the ad, release included; the game never sees it.
        pressOnOverlay_ = ads.IsShowing();
        if (!pressOnOverlay_) engine_->input().MouseDown(pos);
    } else if (action == GLFW_RELEASE) {
        if (pressOnOverlay_) {
            pressOnOverlay_ = false;
            ReleaseOnAdOverlay(engine_->ui().screenSize, pos);
            return;
        }
        engine_->input().MouseUp(pos);
    }
}

void DesktopApp::CursorToScreen(double x, double y, int windowW, int windowH, int screenW, int screenH,
                                float& sx, float& sy) {
    // For a 540 by 960 window on a 1080 by 1920 screen both factors are 2, so the cursor at (135,
    // 240) becomes (270, 1440), with y flipped. A window size of zero gives a factor of 1 and
    // avoids dividing by it.
    double kx = windowW > 0 ? static_cast<double>(screenW) / windowW : 1.0;
    double ky = windowH > 0 ? static_cast<double>(screenH) / windowH : 1.0;
    sx = static_cast<float>(x * kx);
    sy = static_cast<float>(screenH - y * ky);
}

void DesktopApp::OnCursor(double x, double y) {
    if (!engine_) return;
    CursorToScreen(x, y, window_.windowWidth(), window_.windowHeight(), renderWidth(), renderHeight(),
                   cursorX_, cursorY_);
    if (Watching()) return;
    engine_->input().MouseMove({cursorX_, cursorY_});
}

void DesktopApp::OnFocus(bool focused) {
    // The game decides what a lost focus means (the run pauses); the input layer lets go of
    // what was held, since its releases happen in another window.
    // A window run at a fixed frame time (--dt) is a scripted one: another window taking the
    // focus (a desktop shared with other programs, a test beside it) must not hold its game.
    if (options_.fixedFrameTime > 0) return;
    if (engine_ && !Watching()) engine_->input().FocusChanged(focused);
}

}  // namespace platform
