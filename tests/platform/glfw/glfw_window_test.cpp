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
    struct Sizes {
        int fw = 0, fh = 0, ww = 0, wh = 0;
        bool operator==(const Sizes&) const = default;
    };
    auto server = [&] {
        Sizes s;
        glfwGetFramebufferSize(window.handle(), &s.fw, &s.fh);
        glfwGetWindowSize(window.handle(), &s.ww, &s.wh);
        return s;
    };
    auto kept = [&] {
        return Sizes{window.framebufferWidth(), window.framebufferHeight(), window.windowWidth(),
                     window.windowHeight()};
    };
    // Waits for the server's events until what the window keeps is what the server says (each
    // wait ends on an event; the count only bounds a server that never sends one).
    auto settle = [&](int width) {
        for (int i = 0; i < 50 && !(kept() == server() && server().ww == width); ++i)
            glfwWaitEventsTimeout(0.2);
    };
    settle(320);
    EXPECT_EQ(kept(), server());
    EXPECT_GT(window.framebufferWidth(), 0);

    glfwSetWindowSize(window.handle(), 400, 300);
    settle(400);
    EXPECT_EQ(window.windowWidth(), 400);
    EXPECT_EQ(window.windowHeight(), 300);
    EXPECT_EQ(kept(), server());
    window.Close();
    EXPECT_EQ(window.framebufferWidth(), 0);
}

}  // namespace
