// The window keeps its sizes from GLFW's resize callbacks instead of asking the display server
// each frame: what it reports must follow a resize as the server's own answer does.
#include "platform/glfw/glfw_window.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/render/gl_context_support.h"

namespace {

TEST(GlfwWindow, KeptSizesFollowAResize) {
    REQUIRE_GL_CONTEXT();
    platform::GlfwWindow window;
    platform::WindowOptions options;
    options.visible = false;
    options.width = 320;
    options.height = 240;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    auto expectServerSizes = [&] {
        int fw = 0, fh = 0, ww = 0, wh = 0;
        glfwGetFramebufferSize(window.handle(), &fw, &fh);
        glfwGetWindowSize(window.handle(), &ww, &wh);
        EXPECT_EQ(window.framebufferWidth(), fw);
        EXPECT_EQ(window.framebufferHeight(), fh);
        EXPECT_EQ(window.windowWidth(), ww);
        EXPECT_EQ(window.windowHeight(), wh);
    };
    expectServerSizes();
    EXPECT_GT(window.framebufferWidth(), 0);

    glfwSetWindowSize(window.handle(), 400, 300);
    // Waits for the server's resize event (each wait ends on an event; the count only bounds a
    // server that never sends one).
    for (int i = 0; i < 50 && window.windowWidth() != 400; ++i) glfwWaitEventsTimeout(0.2);
    EXPECT_EQ(window.windowWidth(), 400);
    EXPECT_EQ(window.windowHeight(), 300);
    expectServerSizes();
    window.Close();
    EXPECT_EQ(window.framebufferWidth(), 0);
}

}  // namespace
