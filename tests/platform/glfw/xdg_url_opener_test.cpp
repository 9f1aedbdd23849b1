// The desktop's link opener starts xdg-open with the link as one argument, never through a shell.
// A stand-in xdg-open on PATH records what it was given; no browser is involved.
#include "platform/glfw/xdg_url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/eventually.h"
#include "tests/support/run_support.h"

namespace {

// The file's text once the opener's child has written its line ("" if it never does).
std::string ReadWhenThere(const std::string& path) {
    std::string text;
    testsupport::Eventually([&] {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
        return in && text.find('\n') != std::string::npos;
    });
    return text.find('\n') != std::string::npos ? text : "";
}

TEST(XdgUrlOpener, PassesTheLinkAsOneArgumentWithoutAShell) {
    testsupport::TempDir dir;
    const std::string record = dir.File("args");
    const std::string marker = dir.File("ran");
    {
        std::ofstream script(dir.File("xdg-open"));
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > '" << record << "'\n";
    }
    ASSERT_EQ(chmod(dir.File("xdg-open").c_str(), 0700), 0);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir.path() + ":" + saved).c_str(), 1);

    // Shell syntax a link may legally carry stays part of the link.
    const std::string url = "https://example.org/a;touch${IFS}" + marker + "&b=$(id)|c";
    platform::XdgUrlOpener opener;
    std::string error;
    const bool opened = opener.Open(url, &error);
    const std::string got = ReadWhenThere(record);
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(got, "1|" + url + "\n");
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "a shell ran the link";
}

TEST(XdgUrlOpener, AMissingXdgOpenIsAnError) {
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    testsupport::TempDir empty;
    setenv("PATH", empty.path().c_str(), 1);
    platform::XdgUrlOpener opener;
    std::string error;
    EXPECT_FALSE(opener.Open("https://example.org/", &error));
    setenv("PATH", saved.c_str(), 1);
    EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
}

}  // namespace
