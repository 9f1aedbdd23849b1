// trilane: the one executable. `--headless` runs a scene without a window; the desktop window
// and the web page come in through the one dispatch below.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/windowed_main.h"
#include "content/audio/sound_export.h"
#include "engine/core/wiring.h"
#include "game/replay/replay_header.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/progress_transfer.h"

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
        "usage: trilane [--help] [--version]\n"
        "       trilane --export-sounds DIR   write every sound, and each arrangement of the music,\n"
        "                                     as 16-bit WAV files into DIR, then exit\n\n%s\n%s\n%s",
        TRILANE_VERSION, app::WindowedUsage().c_str(), headless::HeadlessUsage().c_str(),
        headless::ProgressTransferUsage().c_str());
}

// Chooses how the game runs: headless, or (where it is built) in a desktop window or the page.
int Run(const std::vector<std::string>& args) {
    if (int status = 0; headless::RunProgressTransfer(args, &status)) return status;
    if (Has(args, "--headless")) return headless::HeadlessRunner::Main(args);
    return app::RunWindowed(args);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    game::SetBuildVersion(TRILANE_VERSION);
#ifndef NDEBUG
    eng::Wiring::SetStrict(true);  // a debug build stops at a scene that lacks a reference it needs
#endif
    if (Has(args, "--help") || Has(args, "-h")) {
        PrintHelp();
        return 0;
    }
    if (Has(args, "--version")) {
        std::printf("trilane %s\n", TRILANE_VERSION);
        return 0;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--export-sounds") continue;
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            std::fprintf(stderr, "trilane: --export-sounds needs a folder\n(see trilane --help)\n");
            return 2;
        }
        std::vector<std::string> written;
        std::string err = content::ExportSounds(args[i + 1], &written);
        for (const std::string& name : written) std::printf("%s/%s\n", args[i + 1].c_str(), name.c_str());
        if (!err.empty()) {
            std::fprintf(stderr, "trilane: %s\n", err.c_str());
            return 1;
        }
        return 0;
    }
    return Run(args);
}
