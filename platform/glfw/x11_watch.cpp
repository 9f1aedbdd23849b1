#include "platform/glfw/x11_watch.h"

#include <GLFW/glfw3.h>
#include <unistd.h>

#include <cstdio>

#ifdef TRILANE_HAVE_X11
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>
#endif

namespace platform {

std::function<void()> X11Watch::onLost;

#ifdef TRILANE_HAVE_X11

namespace {

unsigned long gWindow = 0;  // the watched window's X id, 0 for none
bool gGone = false;
std::vector<std::string> gErrors;
std::vector<int> gKindsSaid;  // each kind of error (its code and request) is said once

std::string Hex(unsigned long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%lx", v);
    return buf;
}

int OnError(Display* display, XErrorEvent* e) {
    if (gGone) return 0;  // what follows a lost window is about that window; it was said
    char text[128] = {};
    XGetErrorText(display, e->error_code, text, sizeof text);
    std::string line = "window: X error " + std::string(text) + ", request " +
                       std::to_string(static_cast<int>(e->request_code)) + " on " + Hex(e->resourceid);
    if (gWindow != 0 && e->resourceid == gWindow &&
        (e->error_code == BadWindow || e->error_code == BadDrawable)) {
        gGone = true;
        line += ": the window was closed from outside";
    } else {
        line += "; play goes on";
    }
    const int kind = e->error_code << 8 | e->request_code;
    for (int said : gKindsSaid)
        if (said == kind && !gGone) return 0;
    gKindsSaid.push_back(kind);
    gErrors.push_back(line);
    return 0;
}

int OnIoError(Display*) {
    std::fputs("trilane: the connection to the X display was lost\n", stderr);
    if (X11Watch::onLost) X11Watch::onLost();
    ::_exit(1);  // Xlib would exit on return; nothing after the loss can use the display
}

}  // namespace

void X11Watch::Start(GLFWwindow* window) {
#if GLFW_VERSION_MAJOR > 3 || (GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR >= 4)
    if (glfwGetPlatform() != GLFW_PLATFORM_X11) return;
#endif
    Window id = window ? glfwGetX11Window(window) : 0;
    if (id == 0) return;
    gWindow = id;
    gGone = false;
    // GLFW sets its own handler only around some calls and puts back the one it found.
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnIoError);
}

void X11Watch::Stop() {
    gWindow = 0;
    gGone = false;
}

bool X11Watch::windowGone() {
    return gGone;
}

std::vector<std::string> X11Watch::TakeErrors() {
    std::vector<std::string> out;
    out.swap(gErrors);
    return out;
}

#else

void X11Watch::Start(GLFWwindow*) {}
void X11Watch::Stop() {}
bool X11Watch::windowGone() {
    return false;
}
std::vector<std::string> X11Watch::TakeErrors() {
    return {};
}

#endif

}  // namespace platform
