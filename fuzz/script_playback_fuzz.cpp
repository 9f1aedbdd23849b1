// Any script that parses, played on a real scene for a few hundred frames as `trilane --headless
// --input` plays it: the first byte picks the scene, the rest is the script. No crash, no
// sanitizer report, and the run ends with one of the statuses it promises.
#include <cstdint>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "fuzz/fuzz_check.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/input_script.h"

namespace {

constexpr int kFrames = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<std::string>& scenes = content::SceneOrder();
    const std::string scene = scenes[data[0] % scenes.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    headless::ScriptParse script = headless::InputScript::Parse(text, "fuzz");
    if (!script.ok()) return 0;  // refused before anything runs: the parser's own harness checks that
    headless::OptionsParse parsed = headless::ParseHeadlessOptions(
        {"--scene", scene, "--frames", std::to_string(kFrames), "--ad-length", "1", "--offline"}, scenes);
    FUZZ_CHECK(parsed.ok(), "the harness's own options parse");
    headless::HeadlessRunner runner(parsed.options, script.events, "fuzz");
    runner.keepRecords = false;  // as the command runs it without a dump
    const int status = runner.Run(nullptr);
    FUZZ_CHECK(status == headless::HeadlessRunner::kRan || status == headless::HeadlessRunner::kScriptFault,
               "a script that parsed runs to its end");
    FUZZ_CHECK(runner.stats().frames == kFrames, "every frame ran");
    return 0;
}
