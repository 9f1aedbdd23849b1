#pragma once
// The web platform: the page's canvas with a WebGL 1 context at the device's pixel ratio (at
// most 2), the 3D view at a lower resolution while frames run long (the UI stays sharp), the
// renderer, OpenAL sound through Web Audio, touch, mouse and keys, hooked to an engine; the
// browser runs the frames (requestAnimationFrame), so nothing here sleeps or spins.
//
// A hidden page is a lost focus (the run pauses, as on the desktop) and is silent; a lost WebGL
// context is rebuilt when the browser gives it back.
#include <functional>
#include <string>

#include "engine/math/math.h"
#include "platform/openal/openal_output.h"
#include "render/draw_list.h"
#include "render/dynamic_resolution.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"

namespace eng {
class Engine;
}  // namespace eng

namespace headless {
class ReplayWatcher;
}

namespace platform {

class WebApp {
public:
    // ---- values at the top ----
    // The page's canvas element, as index.html names it.
    static constexpr const char* kCanvas = "#canvas";
    // Canvas pixels per CSS pixel at most, whatever the device's ratio.
    static constexpr double kMaxPixelRatio = 2;

    // Makes the context and the renderer on the canvas and hooks input, sound and visibility to
    // the engine. False with a message when WebGL is missing.
    bool Open(eng::Engine& engine, std::string* error);

    // One frame of dt seconds (the browser's frame interval): the engine's frame, which renders,
    // then the sound levels. Nothing while the context is lost.
    void Frame(double dt);

    // Drops held input and pauses like a focus loss (hidden), or takes the player back (shown).
    void VisibilityChanged(bool visible);

    render::Renderer& renderer() { return renderer_; }

    // Called from the browser's events (C callbacks in web_app.cpp).
    void OnTouch(int eventType, int id, float cssX, float cssY);
    void OnMouse(int eventType, float cssX, float cssY);
    void OnKey(bool down, const std::string& code);
    // While it watches a replay the page plays the replay's frames (as many a shown frame as its
    // speed says) and the player's presses work its bar instead of the game. Not owned.
    void SetReplayWatcher(headless::ReplayWatcher* watcher) { watcher_ = watcher; }
    void OnContextLost();
    void OnContextRestored();

private:
    void Draw();
    void FitCanvas();  // canvas pixels = its CSS size x the pixel ratio (the device's, at most 2)
    eng::Vector2 ToScreen(float cssX, float cssY) const;
    // A press on a showing ad belongs to the ad, up to its release, as on the desktop.
    bool PressBegins(eng::Vector2 pos);
    bool Watching() const;
    headless::ReplayWatcher* watcher_ = nullptr;
    bool pressOnReplayBar_ = false;
    bool PressEnds(eng::Vector2 pos);

    eng::Engine* engine_ = nullptr;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    bool contextLost_ = false;
    render::Renderer renderer_;
    render::SceneRenderer sceneRenderer_;
    render::DrawList list_;
    OpenAlOutput audio_;
    bool audioOpen_ = false;
    int width_ = 0, height_ = 0;  // canvas pixels
    double ratio_ = 1;            // canvas pixels per CSS pixel
    render::DynamicResolution sceneScale_;
    int firstTouch_ = -1;  // the touch that drives swipes and taps
    bool pressOnOverlay_ = false;
};

}  // namespace platform
