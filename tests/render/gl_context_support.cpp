/*
 * Gives the render tests a shared OpenGL ES context, a way to draw a list into an image, and small
 * helpers to build scenes and find colours in the result. A test first makes sure of the context,
 * then builds a list from PlainScene and Box, renders it offscreen and searches the pixels with
 * Centroid. The context lives in function statics, so a whole test program shares one window and
 * one outcome.
 */
#include "tests/render/gl_context_support.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include <GLFW/glfw3.h>

#include "platform/glfw/glfw_window.h"
#include "render/render_target.h"

namespace render_test {

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (d && *d) || (w && *w);
}

bool EnsureContext(std::string* why) {
    static std::unique_ptr<platform::GlfwWindow> window;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failure is kept too: later calls report the stored reason
        // instead of opening a window again.
        tried = true;
        window = std::make_unique<platform::GlfwWindow>();
        platform::WindowOptions options;
        options.visible = false;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        // From here on a null window is what marks failure.
        if (!window->Open(options, &failure)) window.reset();
    }
    if (!window && why) *why = failure;
    // Other tests open and close windows of their own; make ours current again.
    if (window) glfwMakeContextCurrent(window->handle());
    return window != nullptr;
}

render::Screenshot RenderOffscreen(render::Renderer& renderer, const render::DrawList& list, int width,
                                   int height) {
    render::RenderTarget target;
    std::string error;
    // An empty Screenshot stands for a target that could not be made, so callers check the size or
    // the pixels.
    if (!target.Create(width, height, &error)) return {};
    target.Bind();
    renderer.Render(list, width, height);
    // Capture is given only a size, so it has to run while the target is still bound; the default
    // is bound again before the target is destroyed on return.
    render::Screenshot shot = render::Screenshot::Capture(width, height);
    render::RenderTarget::BindDefault();
    return shot;
}

render::DrawList PlainScene() {
    render::DrawList list;
    list.sky.enabled = false;
    list.fog.enabled = false;
    list.clearColour = {0.5f, 0.5f, 0.5f, 1};
    list.camera.position = {0, 0, 0};
    list.camera.fovY = 60;
    // Flat light: every shape shows exactly its colour, so tests can look for it.
    list.light.colour = {0, 0, 0, 1};
    list.light.ambient = {1, 1, 1, 1};
    list.light.groundAmbient = {1, 1, 1, 1};
    return list;
}

render::ShapeItem Box(render::Vec3 position, render::Vec3 size, render::Rgba colour) {
    render::ShapeItem item;
    item.kind = render::ShapeKind::Box;
    // The position is the box's centre: at z 41 with a depth of 2 the front face is at 40.
    item.world = render::Mat4::Translate(position);
    item.size = size;
    item.colour = colour;
    return item;
}

bool Centroid(const render::Screenshot& shot, render::Rgba colour, float tolerance, float& x, float& y,
              int* count) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int py = 0; py < shot.height; ++py)
        for (int px = 0; px < shot.width; ++px) {
            const uint8_t* p = shot.At(px, py);
            // Each channel has to match by itself; alpha is ignored. With tolerance 0.02 a channel
            // of 0.9 accepts bytes 225 to 234.
            if (std::fabs(p[0] / 255.0f - colour.r) <= tolerance &&
                std::fabs(p[1] / 255.0f - colour.g) <= tolerance &&
                std::fabs(p[2] / 255.0f - colour.b) <= tolerance) {
                sx += px;
                sy += py;
                ++n;
            }
        }
    // Written before the early return, so a caller gets a count of 0 along with false, while x and
    // y keep their old values.
    if (count) *count = n;
    if (n == 0) return false;
    x = static_cast<float>(sx / n);
    y = static_cast<float>(sy / n);
    return true;
}

}  // namespace render_test
