// Any bytes as a headless input script: parsing never crashes, an error names the file and a
// line, and a script that parses is in frame order with every event on a line of the file.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    headless::ScriptParse parse = headless::InputScript::Parse(text, "fuzz.txt");
    if (!parse.ok()) {
        FUZZ_CHECK(parse.error.rfind("fuzz.txt:", 0) == 0, "an error names the script");
        return 0;
    }
    const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    for (std::size_t i = 0; i < parse.events.size(); ++i) {
        const headless::ScriptEvent& e = parse.events[i];
        FUZZ_CHECK(e.frame >= 1, "events start at frame 1");
        FUZZ_CHECK(e.line >= 1 && e.line <= lines, "every event comes from a line of the file");
        if (i > 0) {
            const headless::ScriptEvent& before = parse.events[i - 1];
            FUZZ_CHECK(before.frame < e.frame || (before.frame == e.frame && before.line < e.line),
                       "events are by frame, then by line");
        }
    }
    return 0;
}
