// The window's --window and the headless --screen read a size the same way: a bad one stops the
// program before anything opens, naming the value.
#include <string>

#include <gtest/gtest.h>

#include "platform/headless/headless_options.h"
#include "tests/support/run_support.h"

namespace {

// Each size is tried three ways: on the parser alone, through the headless option and through the
// window's option. A difference between the two command lines would show as one of them accepting
// the value.
TEST(ScreenSize, WindowAndScreenRefuseTheSameJunk) {
    // Covers text after the number, a third number, stray spaces, a missing half, zero, a minus
    // sign, a capital X, a number too large and nothing at all.
    const char* bad[] = {"540x960abc", "540x960x7", "540 x960", "540x", "x960",      "0x960",
                         "-540x960",   "540x960 ",  "540X960",  "0x10", "540x99999", ""};
    testsupport::RunOptions window;
    window.headless = false;
    for (const char* size : bad) {
        SCOPED_TRACE(size);
        int w = 0, h = 0;
        EXPECT_FALSE(headless::ParseScreenSize(size, w, h));

        // Joined with = so that the empty size and the one starting with a minus stay part of this
        // option.
        testsupport::RunResult screen = testsupport::RunTrilane({"--screen=" + std::string(size)});
        EXPECT_EQ(screen.exitCode, 2);
        EXPECT_NE(screen.err.find("--screen: '" + std::string(size) + "' is not"), std::string::npos)
            << screen.err;

        testsupport::RunResult desktop =
            testsupport::RunTrilane({"--window=" + std::string(size)}, "", window);
        // A build that has no window cannot judge --window at all, which its message on stderr
        // tells apart from a refused size.
        if (desktop.err.find("no desktop window") != std::string::npos)
            GTEST_SKIP() << "built without the window";
        EXPECT_EQ(desktop.exitCode, 2);
        EXPECT_NE(desktop.err.find("--window: '" + std::string(size) + "' is not a size"), std::string::npos)
            << desktop.err;
    }
}

TEST(ScreenSize, GoodSizesReadAsWidthAndHeight) {
    struct Case {
        const char* text;
        // A plus sign before a number is accepted, unlike the minus sign refused above.
        int width, height;
    } cases[] = {
        {"540x960", 540, 960}, {"1x1", 1, 1}, {"16384x16384", 16384, 16384}, {"+540x+960", 540, 960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at 0, a value no case expects, so a parser that returned true without setting
        // both would fail.
        int w = 0, h = 0;
        EXPECT_TRUE(headless::ParseScreenSize(c.text, w, h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

}  // namespace
