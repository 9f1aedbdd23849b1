/*
 * Reads the command line in two passes. SplitArgs takes out the window's own options and collects
 * every other word for the headless parser, whose result then becomes the run part of the options.
 * The first error ends the parse and comes back as text, so a caller checks ok() before using the
 * options. Rules that need both halves, such as --pref with --prefs, are checked last.
 */
#include "platform/glfw/desktop_options.h"

namespace platform {

namespace {

// Takes out the options only the window has; the rest go to the shared parser, in `rest`.
std::string SplitArgs(const std::vector<std::string>& args, DesktopCommandLine& out,
                      std::vector<std::string>& rest) {
    // Compared with the whole option name, so --screen and --screen=WxH are both refused here
    // while --screenshot passes.
    static const char* headlessOnly[] = {"--screen"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string name = a.substr(0, a.find('='));
        for (const char* h : headlessOnly)
            if (name == h) return name + " works only with --headless";
        // Finds the value in either form. After '=' it takes everything behind the first one, so
        // --screenshot=a=b.png names the file a=b.png. Otherwise it takes the next word and moves
        // i past it, which keeps the loop from reading the value as an option.
        auto value = [&](std::string& v) -> bool {
            if (a.find('=') != std::string::npos) {
                v = a.substr(a.find('=') + 1);
                return true;
            }
            // A next word that begins with "--" counts as another option: "--screenshot --frames
            // 3" reports a missing file name instead of writing to a file called --frames. A value
            // that does begin with two dashes has to be given after '='.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            v = args[++i];
            return true;
        };
        if (name == "--window") {
            std::string v;
            if (!value(v)) return "--window needs a size like 540x960";
            int w = 0, h = 0;
            // Read as --screen is; a window smaller than this cannot show the game.
            constexpr int kMinWindowSide = 64;
            if (!headless::ParseScreenSize(v, w, h) || w < kMinWindowSide || h < kMinWindowSide)
                return "--window: '" + v + "' is not a size like 540x960 (64x64 to 16384x16384)";
            // Stored only once both sides have passed, so a refused size such as 32x960 leaves the
            // defaults in place.
            out.width = w;
            out.height = h;
        } else if (name == "--fullscreen") {
            out.fullscreen = true;
        } else if (name == "--screenshot") {
            if (!value(out.screenshot)) return "--screenshot needs a file name";
        } else {
            // These two are only noted here; their values are left to the shared parser. With
            // "--frames 300" the 300 comes round as a word of its own on the next turn and follows
            // --frames into rest, in the same order.
            if (name == "--frames") out.framesGiven = true;
            if (name == "--dt") out.dtGiven = true;
            rest.push_back(a);
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (!out.screenshot.empty() && !out.framesGiven) return "--screenshot needs --frames N";
    return "";
}

}  // namespace

DesktopOptionsParse ParseDesktopOptions(const std::vector<std::string>& args,
                                        const std::vector<std::string>& scenes) {
    DesktopOptionsParse result;
    std::vector<std::string> rest;
    if (std::string err = SplitArgs(args, result.options, rest); !err.empty()) {
        result.error = err;
        return result;
    }
    // Without --frames the window runs until it is closed.
    headless::OptionsParse shared = headless::ParseHeadlessOptions(rest, scenes, !result.options.framesGiven);
    if (!shared.ok()) {
        result.error = shared.error;
        return result;
    }
    // Moves the shared options in beside the window's own, so shared.options must not be read
    // after this; the check below uses the moved copy.
    result.options.run = std::move(shared.options);
    if (!result.options.run.prefs.empty() && !result.options.run.prefsPath)
        result.error = "--pref in the window needs --prefs PATH (it would change your own progress)";
    return result;
}

// The text is kept by hand: the default size repeats DesktopCommandLine's 540x960, and the options
// the headless parser reads are listed here too, so a change to either needs a change here.
std::string DesktopUsage() {
    return "       trilane [--scene NAME] [--seed N] [--prefs PATH] [--window WxH] [--fullscreen]\n"
           "               [--autopilot] [--screenshot FILE --frames N]\n"
           "               [--ad-fill P] [--ad-latency S] [--ad-error P] [--ad-length S] [--verbose]\n"
           "               [--offline] [--connectivity-url URL] [--frames N] [--dt SECONDS]\n"
           "               [--dump FILE [--dump-at FRAME]...] [--input FILE] [--pref KEY=TYPE:VALUE]...\n"
           "  Without --headless the game opens a window on \"Menu\" (or --scene).\n"
           "  --window WxH      window size in screen coordinates (default 540x960)\n"
           "  --fullscreen      start in full screen (F11 toggles)\n"
           "  --autopilot       the autopilot plays: a demo\n"
           "  --screenshot FILE write a PNG after frame N (--frames N) and exit\n"
           "  --input FILE      play an input script into the window, as --headless does\n"
           "  --replay FILE     watch a replay (a recorded run): 1, 2, 4 or Space for its speed, Escape\n"
           "                    to leave it for the menu; nothing it shows changes your progress\n"
           "  --race FILE       race a replay: a new run on its map and seed, its ghost beside you\n"
           "  --pref K=T:V      set a preference before the first frame; only with --prefs PATH, so\n"
           "                    your own progress is never overwritten\n"
           "  --verbose         echo every log line (default: warnings and errors only)\n"
           "  --frames N        close the window after frame N\n"
           "  --dt SECONDS      every frame moves the game on by this much, however long it took\n"
           "                    (pictures of a scripted moment come out the same on any machine)\n"
           "  --dump FILE       write the state as JSON when the window closes (as --headless does)\n"
           "  --dump-at FRAME   also snapshot after this frame, into the dump's \"snapshots\" and, as\n"
           "                    soon as the frame has run, into FILE.FRAME (run.json.300), written\n"
           "                    whole; may be repeated\n"
           "  Exit status: 0 closed, 1 the window, the screenshot or the dump failed, 2 a bad option.\n";
}

}  // namespace platform
