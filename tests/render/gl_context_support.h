#pragma once
// One hidden GLFW window per test program supplies the OpenGL ES context; scenes render into an
// offscreen target so results do not depend on the window or the screen size.
#include <string>

#include "render/draw_list.h"
#include "render/renderer.h"
#include "render/screenshot.h"

namespace render_test {

// True once a context is current; otherwise why not (no display, no ES 2 driver).
bool EnsureContext(std::string* why);
bool HaveDisplay();

// Renders the list at width x height and reads it back (rows top to bottom).
render::Screenshot RenderOffscreen(render::Renderer& renderer, const render::DrawList& list, int width,
                                   int height);

// A list with a camera at the origin looking along +z, no sky, no fog, flat light (shapes show
// exactly their colour) and a grey clear colour.
render::DrawList PlainScene();
render::ShapeItem Box(render::Vec3 position, render::Vec3 size, render::Rgba colour);

// Mean position of the pixels close to a colour; false when there are none.
bool Centroid(const render::Screenshot& shot, render::Rgba colour, float tolerance, float& x, float& y,
              int* count = nullptr);

}  // namespace render_test

// Skips a test when there is no X display to open a window on; fails when there is one but no
// OpenGL ES context can be made.
#define REQUIRE_GL_CONTEXT()                                                                                \
    do {                                                                                                    \
        if (!render_test::HaveDisplay()) GTEST_SKIP() << "no X display; run under scripts/with-display.sh"; \
        std::string why_;                                                                                   \
        ASSERT_TRUE(render_test::EnsureContext(&why_)) << why_;                                             \
    } while (0)
