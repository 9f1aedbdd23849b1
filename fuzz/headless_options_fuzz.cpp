// Any words as the headless command line (one per line of the input): parsing never crashes,
// a refusal says why, and whatever it accepts is within the ranges the runner relies on.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/headless/headless_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> kScenes = {"Menu",      "Level",      "Character Selection",
                                                     "SceneRoad", "SceneTrain", "Character Selection 2"};
    std::vector<std::string> args;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) args.push_back(word);

    headless::OptionsParse parse = headless::ParseHeadlessOptions(args, kScenes);
    if (!parse.ok()) return 0;  // the error is the message; an empty one would read as success
    const headless::HeadlessOptions& o = parse.options;
    FUZZ_CHECK(std::find(kScenes.begin(), kScenes.end(), o.scene) != kScenes.end(), "a known scene");
    FUZZ_CHECK(o.frames >= 0, "frames");
    FUZZ_CHECK(std::isfinite(o.dt) && o.dt > 0, "frame time");
    FUZZ_CHECK(o.screenWidth >= 1 && o.screenWidth <= 16384 && o.screenHeight >= 1 && o.screenHeight <= 16384,
               "screen size");
    FUZZ_CHECK(std::is_sorted(o.dumpAt.begin(), o.dumpAt.end()) &&
                   std::adjacent_find(o.dumpAt.begin(), o.dumpAt.end()) == o.dumpAt.end(),
               "snapshot frames ascend without repeats");
    FUZZ_CHECK(o.dumpAt.empty() || (o.dumpAt.back() <= o.frames && !o.dumpFile.empty()),
               "snapshots fit the run");
    for (double p : {o.adFill, o.adError}) FUZZ_CHECK(p >= 0 && p <= 1, "ad probabilities");
    for (double s : {o.adLatency, o.adLength}) FUZZ_CHECK(std::isfinite(s) && s >= 0, "ad times");
    return 0;
}
