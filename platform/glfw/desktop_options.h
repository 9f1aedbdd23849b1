#pragma once
// Everything `trilane` (without --headless) can be told on its command line: the window's own
// options, and the ones it shares with the headless runner, read by that runner's parser.
#include <string>
#include <vector>

#include "platform/headless/headless_options.h"

namespace platform {

struct DesktopCommandLine {
    int width = 540, height = 960;  // --window WxH, in screen coordinates
    bool fullscreen = false;
    std::string screenshot;  // --screenshot FILE, written after frame --frames N
    bool framesGiven = false;
    bool dtGiven = false;           // each frame advances the game by --dt, however long it really took
    headless::HeadlessOptions run;  // the options the window shares with --headless
};

struct DesktopOptionsParse {
    DesktopCommandLine options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

// `args` are the command-line words after the program name; `scenes` the known scene names in
// build order. Options take their value as the next word or after '=' (`--window 540x960`,
// `--window=540x960`); an option only the headless runner has is an error that says so.
DesktopOptionsParse ParseDesktopOptions(const std::vector<std::string>& args,
                                        const std::vector<std::string>& scenes);

// The synopsis and every option, for `trilane --help`.
std::string DesktopUsage();

}  // namespace platform
