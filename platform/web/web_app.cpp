#include "platform/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "content/ui/ui_theme.h"
#include "engine/ads/ad_network.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "game/settings/accessibility.h"
#include "platform/headless/replay_watcher.h"
#include "platform/overlay/overlays.h"
#include "render/ad_overlay_view.h"
#include "render/gl.h"
#include "render/replay_bar_view.h"
#include "render/text.h"

namespace platform {

namespace {

// clang-format off
// Web Audio's contexts, as Emscripten's OpenAL holds them: a hidden page is a silent one.
EM_JS(void, SetSoundRunning, (int running), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx) running ? c.audioCtx.resume() : c.audioCtx.suspend();
    }
});

EM_JS(double, DevicePixelRatio, (), { return window.devicePixelRatio || 1; });

// The 3D view's scale, for the page's tests and benchmarks (window.trilane.sceneScale()).
EM_JS(void, ShowSceneScale, (double scale), { window.trilaneSceneScale = scale; });

// The safe area's insets in CSS pixels (index.html measures env(safe-area-inset-*)), edge by edge.
EM_JS(double, SafeInset, (int edge), {
    if (!window.trilane || !window.trilane.safeArea) return 0;
    var a = window.trilane.safeArea();
    return [a.left, a.bottom, a.right, a.top][edge] || 0;
});
// The first pad with the browser's standard mapping: its 17 buttons' values, then 4 axes, into
// out; 0 when there is none.
EM_JS(int, ReadGamepad, (float* out), {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; i++) {
        var p = pads[i];
        if (!p || !p.connected || p.mapping !== "standard") continue;
        for (var b = 0; b < 17; b++) {
            var button = p.buttons[b];
            HEAPF32[(out >> 2) + b] = button ? (button.pressed ? 1 : button.value) : 0;
        }
        for (var a = 0; a < 4; a++) HEAPF32[(out >> 2) + 17 + a] = p.axes[a] || 0;
        return 1;
    }
    return 0;
});

EM_JS(int, PrefersReducedMotion, (), {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});

EM_JS(int, CanVibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });

EM_JS(void, Vibrate, (int ms), {
    try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on

// The standard mapping's buttons as the engine names them (6 and 7 are the triggers, read as
// axes).
constexpr eng::PadButton kStandardButtons[17] = {
    eng::PadButton::A,         eng::PadButton::B,          eng::PadButton::X,
    eng::PadButton::Y,         eng::PadButton::LeftBumper, eng::PadButton::RightBumper,
    eng::PadButton::None,      eng::PadButton::None,       eng::PadButton::Back,
    eng::PadButton::Start,     eng::PadButton::LeftThumb,  eng::PadButton::RightThumb,
    eng::PadButton::DpadUp,    eng::PadButton::DpadDown,   eng::PadButton::DpadLeft,
    eng::PadButton::DpadRight, eng::PadButton::Guide};

void PollGamepad(eng::InputState& in) {
    float raw[21] = {};
    std::array<bool, eng::InputState::kPadPhysicalButtons> buttons{};
    std::array<float, static_cast<int>(eng::PadAxis::Count)> axes{};
    if (ReadGamepad(raw)) {
        for (int b = 0; b < 17; ++b)
            if (kStandardButtons[b] != eng::PadButton::None)
                buttons[static_cast<std::size_t>(static_cast<int>(kStandardButtons[b]) - 1)] = raw[b] > 0.5f;
        for (int a = 0; a < 4; ++a) axes[static_cast<std::size_t>(a)] = raw[17 + a];
        axes[static_cast<int>(eng::PadAxis::LeftTrigger)] = raw[6] * 2 - 1;  // -1 at rest, as GLFW gives it
        axes[static_cast<int>(eng::PadAxis::RightTrigger)] = raw[7] * 2 - 1;
    } else {
        axes[static_cast<int>(eng::PadAxis::LeftTrigger)] =
            axes[static_cast<int>(eng::PadAxis::RightTrigger)] = -1;
    }
    in.PadReport(buttons, axes);
}

eng::KeyCode KeyFromCode(const std::string& code) {
    if (code.size() == 4 && code.rfind("Key", 0) == 0 && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::A) + (code[3] - 'A'));
    if (code == "ArrowLeft") return eng::KeyCode::LeftArrow;
    if (code == "ArrowRight") return eng::KeyCode::RightArrow;
    if (code == "ArrowUp") return eng::KeyCode::UpArrow;
    if (code == "ArrowDown") return eng::KeyCode::DownArrow;
    if (code == "Space") return eng::KeyCode::Space;
    if (code == "Escape") return eng::KeyCode::Escape;
    if (code == "Enter" || code == "NumpadEnter") return eng::KeyCode::Return;
    if (code.size() == 6 && code.rfind("Digit", 0) == 0 && code[5] >= '0' && code[5] <= '9')
        return static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Alpha0) + (code[5] - '0'));
    if (code == "Tab") return eng::KeyCode::Tab;
    if (code == "ShiftLeft") return eng::KeyCode::LeftShift;
    if (code == "ShiftRight") return eng::KeyCode::RightShift;
    return eng::KeyCode::None;
}

// The pointer is the `this` that Open registered, so the WebApp must stay at its address for as
// long as the callbacks can fire.
WebApp* Self(void* user) {
    return static_cast<WebApp*>(user);
}

// The event lists the other fingers on the screen too. Without the isChanged test, a second finger
// landing would begin the first finger's touch again.
EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* e, void* user) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged)
            Self(user)->OnTouch(type, t.identifier, static_cast<float>(t.targetX),
                                static_cast<float>(t.targetY));
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* e, void* user) {
    // Presses and releases count for the main button only. Moves pass whatever the button field
    // says, as it has no meaning for them.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    Self(user)->OnMouse(type, static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    return EM_TRUE;
}

EM_BOOL OnKeyEvent(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // A held key sends keydown over and over; only the first reaches the game.
    if (e->repeat) return EM_TRUE;
    if (KeyFromCode(e->code) == eng::KeyCode::None) return EM_FALSE;  // the browser's own keys stay its own
    Self(user)->OnKey(type == EMSCRIPTEN_EVENT_KEYDOWN, e->code);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Self(user)->VisibilityChanged(!e->hidden);
    return EM_FALSE;
}

// Returning true prevents the event's default action, and the browser restores a lost context only
// if that was prevented.
EM_BOOL OnContextLost(int, const void*, void* user) {
    Self(user)->OnContextLost();
    return EM_TRUE;  // we want it back
}

EM_BOOL OnContextRestored(int, const void*, void* user) {
    Self(user)->OnContextRestored();
    return EM_TRUE;
}

}  // namespace

bool WebApp::Open(eng::Engine& engine, std::string* error) {
    engine_ = &engine;
    FitCanvas();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_TRUE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) {
        if (error) *error = "web: this browser gives no WebGL context";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    if (!renderer_.Init(error)) return false;
    ShowSceneScale(sceneScale_.scale());

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, ::platform::OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, ::platform::OnContextRestored);

    engine.ui().measureText = [](const std::string& text, int fontSize, bool display) {
        return render::TextWidth(text, static_cast<float>(fontSize), display);
    };
    engine.ui().screenSize = {static_cast<float>(width_), static_cast<float>(height_)};
    engine.onRender = [this] { Draw(); };
    // The page's reduced-motion setting is the game's default for it; haptics where the browser
    // can vibrate.
    game::Accessibility::SetDeviceDefaults({PrefersReducedMotion() != 0, CanVibrate() != 0});
    engine.vibrate = [](int ms) { Vibrate(ms); };

    // The browser lets the sound start with the first touch, click or key (Emscripten's OpenAL
    // resumes its context then); until then the mixer runs silently.
    std::string why;
    audioOpen_ = audio_.Open(&why);
    if (audioOpen_)
        engine.audio().SetOutput(&audio_);
    else
        engine.log().Write(eng::LogLevel::Warning, why, engine.frameCount());
    return true;
}

void WebApp::FitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    // A phone's pixel ratio of 3 fills nine pixels per CSS pixel: two (four pixels) keep the UI
    // sharp at far less cost.
    ratio_ = std::min(DevicePixelRatio(), kMaxPixelRatio);
    int w = std::max(1, static_cast<int>(std::lround(cssW * ratio_)));
    int h = std::max(1, static_cast<int>(std::lround(cssH * ratio_)));
    if (w != width_ || h != height_) {
        emscripten_set_canvas_element_size(kCanvas, w, h);
        width_ = w;
        height_ = h;
    }
    // The 3D view never drops below half the CSS size per axis.
    sceneScale_.SetFloor(static_cast<float>(0.5 / ratio_));
}

void WebApp::Frame(double dt) {
    if (!engine_) return;
    FitCanvas();  // rotation, resizing, a pixel ratio that changed with the zoom
    engine_->ui().screenSize = {static_cast<float>(width_), static_cast<float>(height_)};
    const float ratio = static_cast<float>(ratio_);
    engine_->ui().safeInsets = {
        static_cast<float>(SafeInset(0)) * ratio, static_cast<float>(SafeInset(1)) * ratio,
        static_cast<float>(SafeInset(2)) * ratio, static_cast<float>(SafeInset(3)) * ratio};
    if (watcher_) watcher_->BeginAskedFor();  // the game-over panel's Watch replay
    if (engine_->input().hasFocus() && !Watching()) PollGamepad(engine_->input());
    // The browser's frame interval decides the 3D view's resolution for the next frames.
    const float before = sceneScale_.scale();
    if (dt > 0 && sceneScale_.Update(dt) != before) ShowSceneScale(sceneScale_.scale());
    // A replay at 2x or 4x runs its frames two or four at a time, drawing the last of them.
    const int frames = watcher_ ? watcher_->framesPerShownFrame() : 1;
    const std::function<void()> draw = engine_->onRender;
    for (int i = 0; i < frames; ++i) {
        engine_->onRender = i + 1 == frames ? draw : nullptr;
        engine_->Frame(watcher_ ? watcher_->BeforeFrame(dt) : dt);
        engine_->onRender = draw;
        if (watcher_) watcher_->AfterFrame();
    }
    if (audioOpen_) audio_.Update(engine_->audio().mixer());
}

void WebApp::Draw() {
    if (contextLost_ || width_ <= 0 || height_ <= 0) return;
    sceneRenderer_.Build(*engine_, list_, width_, height_);
    DrawOverlays(list_, Watching() ? watcher_ : nullptr);
    renderer_.Render(list_, width_, height_, sceneScale_.scale());
}

// Scales CSS pixels to canvas pixels and turns y over, as the browser counts from the top and the
// engine from the bottom. On a canvas 844 CSS pixels and 2532 device pixels high, a cssY of 100
// becomes 2532 - 300 = 2232. If the element has no size, the scale is 1, which avoids a division
// by zero.
eng::Vector2 WebApp::ToScreen(float cssX, float cssY) const {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const float kx = cssW > 0 ? static_cast<float>(width_ / cssW) : 1.0f;
    const float ky = cssH > 0 ? static_cast<float>(height_ / cssH) : 1.0f;
    return {cssX * kx, static_cast<float>(height_) - cssY * ky};
}

bool WebApp::Watching() const {
    return watcher_ && watcher_->watching();
}

bool WebApp::PressBegins(eng::Vector2) {
    // While a replay plays, a press is the bar's, release included; the game never sees it.
    pressOnReplayBar_ = Watching();
    if (pressOnReplayBar_) return true;
    pressOnOverlay_ = eng::ads::AdNetwork::Instance().IsShowing();
    return pressOnOverlay_;
}

bool WebApp::PressEnds(eng::Vector2 pos) {
    if (pressOnReplayBar_) {
        pressOnReplayBar_ = false;
        ReleaseOnReplayBar(Watching() ? watcher_ : nullptr, engine_->ui().screenSize, pos);
        return true;
    }
    if (!pressOnOverlay_) return false;
    pressOnOverlay_ = false;
    ReleaseOnAdOverlay(engine_->ui().screenSize, pos);
    return true;
}

void WebApp::OnTouch(int type, int id, float cssX, float cssY) {
    if (!engine_) return;
    const eng::Vector2 pos = ToScreen(cssX, cssY);
    eng::InputState& in = engine_->input();
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            if (firstTouch_ < 0) {
                firstTouch_ = id;
                if (PressBegins(pos)) return;
            } else if (pressOnOverlay_ || pressOnReplayBar_) {
                return;
            }
            in.TouchBegan(id, pos);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (pressOnOverlay_ || pressOnReplayBar_ || Watching()) return;
            in.TouchMoved(id, pos);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            if (id == firstTouch_) {
                firstTouch_ = -1;
                if (PressEnds(pos)) return;
            } else if (pressOnOverlay_ || pressOnReplayBar_ || Watching()) {
                return;
            }
            if (type == EMSCRIPTEN_EVENT_TOUCHEND)
                in.TouchEnded(id, pos);
            else
                in.TouchCancelled(id, pos);
            break;
        default:
            break;
    }
}

void WebApp::OnMouse(int type, float cssX, float cssY) {
    if (!engine_) return;
    const eng::Vector2 pos = ToScreen(cssX, cssY);
    eng::InputState& in = engine_->input();
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (!PressBegins(pos)) in.MouseDown(pos);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!Watching()) in.MouseMove(pos);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!PressEnds(pos)) in.MouseUp(pos);
            break;
        default:
            break;
    }
}

void WebApp::OnKey(bool down, const std::string& code) {
    if (!engine_) return;
    eng::KeyCode k = KeyFromCode(code);
    if (Watching()) {
        if (down) watcher_->Key(k);
        return;  // the replay plays the recorded keys, never the player's
    }
    auto& ads = eng::ads::AdNetwork::Instance();
    if (down && k == eng::KeyCode::Escape && ads.IsShowing()) {
        ads.PressClose();  // Escape closes an ad once its close control shows
        return;
    }
    if (down)
        engine_->input().KeyDown(k);
    else
        engine_->input().KeyUp(k);
}

void WebApp::VisibilityChanged(bool visible) {
    if (!engine_) return;
    if (!visible) {
        firstTouch_ = -1;
        pressOnOverlay_ = false;
    }
    // The game decides what a lost focus means (the run pauses); the input layer lets go of what
    // was held, as on the desktop.
    if (!Watching()) engine_->input().FocusChanged(visible);
    SetSoundRunning(visible ? 1 : 0);
}

// Only Draw stops; Frame goes on running the engine and the sound.
void WebApp::OnContextLost() {
    contextLost_ = true;
    if (engine_)
        engine_->log().Write(eng::LogLevel::Warning, "web: the WebGL context was lost",
                             engine_->frameCount());
}

void WebApp::OnContextRestored() {
    // Everything the renderer made on the GPU is gone with the old context: make it all again.
    emscripten_webgl_make_context_current(context_);
    renderer_.Shutdown();
    // Letting go of the old context's objects raises errors of its own; they are not the new one's.
    while (glGetError() != GL_NO_ERROR) {
    }
    // If Init fails, contextLost_ stays true and Draw keeps skipping, so nothing is rendered with
    // a half-made renderer. The flag is cleared only after success.
    std::string error;
    if (!renderer_.Init(&error)) {
        if (engine_) engine_->log().Write(eng::LogLevel::Error, error, engine_->frameCount());
        return;
    }
    contextLost_ = false;
    if (engine_)
        engine_->log().Write(eng::LogLevel::Info, "web: the WebGL context is back", engine_->frameCount());
}

}  // namespace platform
