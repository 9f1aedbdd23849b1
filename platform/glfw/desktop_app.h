#pragma once
// The desktop platform: a GLFW window with OpenGL ES 2, the renderer, OpenAL sound and the
// keyboard and mouse, hooked to an engine. The app makes the engine (with the real clock),
// loads its first scene, then calls Open and Run.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/key_code.h"
#include "platform/glfw/glfw_window.h"
#include "platform/glfw/xdg_url_opener.h"
#include "platform/openal/openal_output.h"
#include "render/draw_list.h"
#include "render/render_target.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"

namespace eng {
class Engine;
}  // namespace eng

namespace headless {
class ReplayWatcher;
}

namespace platform {

struct DesktopOptions {
    WindowOptions window;
    bool audio = true;
    // Lets the sound libraries print their own messages while the device opens.
    bool verbose = false;
    // Frames to run before Run returns; 0 runs until the window closes.
    int frames = 0;
    // Fixed frame time in seconds; 0 uses the real time between frames.
    double fixedFrameTime = 0;
    // Renders into an offscreen image of this size instead of the window (0: the window's
    // framebuffer); with a hidden window this makes phone-sized screenshots on any display.
    int renderWidth = 0, renderHeight = 0;
    // Saved as PNG right after the last frame is drawn (needs frames > 0).
    std::string screenshotPath;
};

class DesktopApp {
public:
    DesktopApp() = default;
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window, the renderer and the sound device and hooks them to the engine: its
    // render step draws the scene (and the ad overlay), its UI measures text with the real
    // font, its audio plays through OpenAL. False with a message when the window or renderer
    // fails; a missing sound device is logged and the game plays silently.
    bool Open(eng::Engine& engine, const DesktopOptions& options, std::string* error);
    void Close();

    // Runs frames until the window closes or options.frames have run. Returns 0, or 1 when
    // the screenshot could not be written (the reason is in the engine's log).
    int Run();
    // One frame of dt seconds: window events and input, the engine's frame (which renders),
    // sound levels, then the buffer swap. False once the window wants to close.
    bool Frame(double dt);
    // Called after each frame the engine ran (the dump's snapshots).
    std::function<void()> afterFrame;
    // While it watches a replay, the window plays the replay's frames (as many a shown frame as
    // its speed says) and the player's presses work its controls instead of the game. Not owned.
    void SetReplayWatcher(headless::ReplayWatcher* watcher) { watcher_ = watcher; }
    // Ends Run after the frame in progress, as a close does. Any thread (a signal's watcher).
    void RequestEnd() { endRequested_.store(true); }
    // Run when the X display goes away under the game, before the process ends: the last chance
    // to write what is owed (the store, the dump). Set before Open.
    std::function<void()> onDisplayLost;

    // Saves the next drawn frame as PNG (at the end of that frame's render step).
    void RequestScreenshot(const std::string& path);
    // Why the last requested screenshot failed, empty when it was written.
    const std::string& screenshotError() const { return screenshotError_; }

    GlfwWindow& window() { return window_; }
    render::Renderer& renderer() { return renderer_; }
    render::SceneRenderer& sceneRenderer() { return sceneRenderer_; }
    OpenAlOutput& audio() { return audio_; }
    const render::DrawList& lastDrawList() const { return list_; }
    int renderWidth() const;
    int renderHeight() const;

    // Window coordinates (origin top-left) to the engine's screen pixels (origin bottom-left).
    static void CursorToScreen(double x, double y, int windowW, int windowH, int screenW, int screenH,
                               float& sx, float& sy);

private:
    void Draw();
    void OnKey(int key, int action);
    void OnMouseButton(int button, int action);
    void OnCursor(double x, double y);
    void OnFocus(bool focused);
    bool Watching() const;
    // Logs what X said since the last look; false once the window is gone.
    bool WindowStillThere();

    eng::Engine* engine_ = nullptr;
    DesktopOptions options_;
    GlfwWindow window_;
    render::Renderer renderer_;
    render::SceneRenderer sceneRenderer_;
    render::RenderTarget offscreen_;
    render::DrawList list_;
    OpenAlOutput audio_;
    XdgUrlOpener urlOpener_;
    bool audioOpen_ = false;
    int swapInterval_ = -1;
    float cursorX_ = 0, cursorY_ = 0;
    bool pressOnOverlay_ = false;
    bool pressOnReplayBar_ = false;
    headless::ReplayWatcher* watcher_ = nullptr;
    std::string screenshotPath_, screenshotError_;
    std::atomic<bool> endRequested_{false};
};

}  // namespace platform
