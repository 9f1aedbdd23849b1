/*
 * Owns one GLFW window with an OpenGL ES 2 context and turns GLFW's C callbacks into calls on the
 * object. Open stores the object's address in the window, and each callback fetches it back
 * through Self, so the object must stay at the same address while the window is open. Events
 * arrive inside PollEvents: size changes update the stored sizes, and input goes to whichever of
 * the on... handlers are set. GLFW keeps its error text in a callback too, which is where Open's
 * failure messages come from.
 */
#include "platform/glfw/glfw_window.h"

#include <GLFW/glfw3.h>

namespace platform {

namespace {

std::string lastGlfwError;

void ErrorCallback(int code, const char* description) {
    // Copied into a string because GLFW's description is only valid until the callback returns.
    lastGlfwError =
        std::string(description ? description : "unknown") + " (GLFW error " + std::to_string(code) + ")";
}

GlfwWindow* Self(GLFWwindow* w) {
    return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
}

}  // namespace

GlfwWindow::~GlfwWindow() {
    Close();
}

bool GlfwWindow::Open(const WindowOptions& options, std::string* error) {
    Close();
    // Set before glfwInit, so that a failure to start is also caught and can be put into the
    // message.
    glfwSetErrorCallback(ErrorCallback);
    if (!glfwInit()) {
        if (error) *error = "window: cannot start GLFW: " + lastGlfwError;
        return false;
    }
    // Hints outlast the window they were set for. Without this reset, the EGL choice made below
    // would carry over to the next Open.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
#ifdef GLFW_SCALE_TO_MONITOR  // GLFW 3.3; the browser's GLFW scales by itself
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    window_ = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!window_) {
        // Some drivers only offer ES through EGL.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        // The other hints still hold, so the second try differs only in how the context is made.
        // If it fails too, the message carries the latest error GLFW reported.
        window_ = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    }
    if (!window_) {
        if (error) *error = "window: cannot open an OpenGL ES 2 window: " + lastGlfwError;
        return false;
    }
    // Comes before the callbacks are installed, since each of them needs this pointer to find its
    // object.
    glfwSetWindowUserPointer(window_, this);
    glfwMakeContextCurrent(window_);
    // Acts on the current context, so it has to follow glfwMakeContextCurrent.
    glfwSwapInterval(options.vsync ? 1 : 0);
    glfwSetKeyCallback(window_, KeyCallback);
    glfwSetWindowFocusCallback(window_, FocusCallback);
    glfwSetWindowIconifyCallback(window_, IconifyCallback);
    glfwSetMouseButtonCallback(window_, MouseButtonCallback);
    glfwSetCursorPosCallback(window_, CursorCallback);
    // The sizes are kept from here on: asking X for them is a round trip to the server.
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    glfwGetWindowSize(window_, &windowWidth_, &windowHeight_);
    // These report changes only, which is why the starting sizes were asked for above.
    glfwSetFramebufferSizeCallback(window_, FramebufferSizeCallback);
    glfwSetWindowSizeCallback(window_, WindowSizeCallback);
    return true;
}

void GlfwWindow::Close() {
    // Makes a second Close harmless, as when the destructor follows an explicit one; Open relies
    // on it as well.
    if (!window_) return;
    glfwDestroyWindow(window_);
    window_ = nullptr;
    fullScreen_ = false;
    framebufferWidth_ = framebufferHeight_ = windowWidth_ = windowHeight_ = 0;
}

bool GlfwWindow::ShouldClose() const {
    return !window_ || glfwWindowShouldClose(window_);
}

void GlfwWindow::RequestClose() {
    if (window_) glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void GlfwWindow::PollEvents() {
    glfwPollEvents();
}

void GlfwWindow::SwapBuffers() {
    if (window_) glfwSwapBuffers(window_);
}

void GlfwWindow::ToggleFullScreen() {
    if (!window_) return;
    if (!fullScreen_) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // With no monitor or video mode the window stays as it is and fullScreen_ stays false, so
        // the next toggle tries full screen again.
        if (!mode) return;
        // Saved before the switch, because afterwards GLFW would report the full-screen placement.
        // A 540x960 window at (100, 50) returns to just that on the next toggle.
        glfwGetWindowPos(window_, &savedX_, &savedY_);
        glfwGetWindowSize(window_, &savedW_, &savedH_);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        fullScreen_ = true;
    } else {
        glfwSetWindowMonitor(window_, nullptr, savedX_, savedY_, savedW_, savedH_, GLFW_DONT_CARE);
        fullScreen_ = false;
    }
}

void GlfwWindow::FramebufferSizeCallback(GLFWwindow* w, int width, int height) {
    GlfwWindow* self = Self(w);
    if (!self) return;
    self->framebufferWidth_ = width;
    self->framebufferHeight_ = height;
}

void GlfwWindow::WindowSizeCallback(GLFWwindow* w, int width, int height) {
    GlfwWindow* self = Self(w);
    if (!self) return;
    self->windowWidth_ = width;
    self->windowHeight_ = height;
}

void GlfwWindow::KeyCallback(GLFWwindow* w, int key, int, int action, int) {
    GlfwWindow* self = Self(w);
    if (!self) return;
    // Only the press is kept back, so holding F11 does not toggle repeatedly; its repeats and
    // release still go on to onKey.
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) {
        self->ToggleFullScreen();
        return;
    }
    if (self->onKey) self->onKey(key, action);
}

void GlfwWindow::FocusCallback(GLFWwindow* w, int focused) {
    GlfwWindow* self = Self(w);
    if (self && self->onFocus) self->onFocus(focused == GLFW_TRUE);
}

void GlfwWindow::IconifyCallback(GLFWwindow* w, int iconified) {
    GlfwWindow* self = Self(w);
    // Minimising is reported as a lost focus. Restoring reports nothing here, as regained focus
    // comes through FocusCallback. A window that loses focus while being minimised can therefore
    // report it twice, and onFocus has to accept that.
    if (self && self->onFocus && iconified) self->onFocus(false);
}

void GlfwWindow::MouseButtonCallback(GLFWwindow* w, int button, int action, int) {
    GlfwWindow* self = Self(w);
    if (self && self->onMouseButton) self->onMouseButton(button, action);
}

void GlfwWindow::CursorCallback(GLFWwindow* w, double x, double y) {
    GlfwWindow* self = Self(w);
    if (self && self->onCursor) self->onCursor(x, y);
}

}  // namespace platform
