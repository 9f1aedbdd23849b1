#pragma once
// Everything `trilane --headless` can be told on its command line, and the parser for it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_settings.h"
#include "engine/net/network.h"

namespace headless {

// One `--pref KEY=TYPE:VALUE`: a preference written before the first frame.
struct PrefSetting {
    enum class Type { Int, Float, String };
    std::string key;
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct HeadlessOptions {
    std::string scene;  // resolved by the parser: "Menu", else the first known scene
    std::int64_t frames = 600;
    double dt = 1.0 / 60;
    std::uint64_t seed = 1;
    bool seedGiven = false;  // --seed was on the command line (the window takes a fresh one otherwise)
    std::string date;        // --date YYYY-MM-DD: the daily run's day ("" = today in UTC)
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::optional<std::string>
        prefsPath;                   // unset: headless, a fresh store never written; the window, the player's
    std::vector<PrefSetting> prefs;  // in command-line order
    std::string inputFile;           // "" = no script
    std::string replayFile;          // "" = no replay: a recorded run, played as it was played
    std::string raceFile;            // "" = no race: a new run on a replay's seed and map, with its ghost
    bool framesGiven = false;        // --frames was on the command line
    std::string recordFile;          // "" = none: where the last run played is kept as a replay
    std::string dumpFile;            // "" = no dump, "-" = stdout
    std::vector<std::int64_t> dumpAt;  // ascending, no repeats
    bool autopilot = false;
    bool verbose = false;  // echo log lines to stderr as they happen

    // The simulated ads network.
    double adFill = 1.0;     // share of requests that get an ad, 0..1
    double adLatency = 0.5;  // seconds from request to loaded
    double adError = 0.0;    // share of requests that fail, 0..1
    double adLength = 5.0;   // seconds an ad runs before its reward and close control

    // The device's network.
    bool offline = false;         // the network reads as not reachable
    std::string connectivityUrl;  // the connectivity check's address; "" = no request
};

struct OptionsParse {
    HeadlessOptions options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

// `args` are the command-line words after the program name; "--headless" is accepted and
// ignored. `scenes` are the known scene names in build order. Options take their value as the
// next word or after '=' (`--frames 60`, `--frames=60`).
// `endless` is the window's reading: without --frames it runs until closed, so --dump-at is
// not held to the default frame count.
OptionsParse ParseHeadlessOptions(const std::vector<std::string>& args,
                                  const std::vector<std::string>& scenes, bool endless = false);

// "WIDTHxHEIGHT" in whole pixels, each side 1 to 16384, with nothing else before, between or
// after: the one reading of a screen or window size (--screen, --window).
bool ParseScreenSize(const std::string& text, int& width, int& height);

// The simulated ads network as the command line sets it, seeded with the run's seed. autoClose:
// ads close themselves when their countdown ends (nobody is there to close them).
eng::ads::AdSettings AdSettingsFrom(const HeadlessOptions& options, bool autoClose);

// The device's network as the command line sets it.
eng::net::NetworkSettings NetworkSettingsFrom(const HeadlessOptions& options);

// The synopsis and every option, for `trilane --help`.
std::string HeadlessUsage();

}  // namespace headless
