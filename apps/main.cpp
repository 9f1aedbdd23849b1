// trilane: the one executable. `--headless` runs a scene without a window; the desktop window
// and the web page come in through the one dispatch below.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/desktop_main.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/progress_transfer.h"
#ifdef TRILANE_HAVE_WEB
#include "apps/web_main.h"
#endif

#ifndef TRILANE_VERSION
#define TRILANE_VERSION "0"
#endif

namespace {

bool Has(const std::vector<std::string>& args, const char* word) {
    for (const std::string& a : args)
        if (a == word) return true;
    return false;
}

void PrintHelp() {
    std::printf(
        "Trilane %s, an endless three-lane runner.\n\n"
        "usage: trilane [--help] [--version]\n\n%s\n%s\n%s",
        TRILANE_VERSION, app::DesktopUsage().c_str(), headless::HeadlessUsage().c_str(),
        headless::ProgressTransferUsage().c_str());
}

// Chooses how the game runs: headless, or (where it is built) in a desktop window or the page.
int Run(const std::vector<std::string>& args) {
    if (int status = 0; headless::RunProgressTransfer(args, &status)) return status;
    if (Has(args, "--headless")) return headless::HeadlessRunner::Main(args);
#ifdef TRILANE_HAVE_WEB
    return app::RunWeb(args);
#else
    return app::RunDesktop(args);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (Has(args, "--help") || Has(args, "-h")) {
        PrintHelp();
        return 0;
    }
    if (Has(args, "--version")) {
        std::printf("trilane %s\n", TRILANE_VERSION);
        return 0;
    }
    return Run(args);
}
