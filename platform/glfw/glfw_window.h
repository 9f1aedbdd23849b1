#pragma once
// Private to platform/glfw/.
// The desktop window: GLFW with an OpenGL ES 2 context, portrait by default, resizable, F11
// toggles full screen. Framebuffer sizes are in real pixels, so high-DPI screens render sharp.
#include <functional>
#include <string>

struct GLFWwindow;

namespace platform {

struct WindowOptions {
    std::string title = "Trilane";
    int width = 540;  // screen coordinates
    int height = 960;
    bool visible = true;  // hidden windows serve tests and offscreen rendering
    bool vsync = true;
};

class GlfwWindow {
public:
    GlfwWindow() = default;
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Opens the window and makes its context current; false with a message when GLFW, the
    // display or OpenGL ES 2 is unavailable.
    bool Open(const WindowOptions& options, std::string* error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    bool ShouldClose() const;
    void RequestClose();

    void PollEvents();
    void SwapBuffers();
    void ToggleFullScreen();
    bool fullScreen() const { return fullScreen_; }

    // As the last resize told (no round trip to the display server).
    int framebufferWidth() const { return framebufferWidth_; }
    int framebufferHeight() const { return framebufferHeight_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    GLFWwindow* handle() const { return window_; }

    // Called with false when the window loses focus (or is minimised), true when it returns.
    std::function<void(bool)> onFocus;
    // Key events with GLFW key codes and actions, after the window's own F11 handling.
    std::function<void(int key, int action)> onKey;
    std::function<void(int button, int action)> onMouseButton;
    std::function<void(double x, double y)> onCursor;  // window coordinates, origin top-left

private:
    static void KeyCallback(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void FocusCallback(GLFWwindow* w, int focused);
    static void IconifyCallback(GLFWwindow* w, int iconified);
    static void MouseButtonCallback(GLFWwindow* w, int button, int action, int mods);
    static void CursorCallback(GLFWwindow* w, double x, double y);
    static void FramebufferSizeCallback(GLFWwindow* w, int width, int height);
    static void WindowSizeCallback(GLFWwindow* w, int width, int height);

    GLFWwindow* window_ = nullptr;
    bool fullScreen_ = false;
    int savedX_ = 0, savedY_ = 0, savedW_ = 0, savedH_ = 0;
    int framebufferWidth_ = 0, framebufferHeight_ = 0, windowWidth_ = 0, windowHeight_ = 0;
};

}  // namespace platform
