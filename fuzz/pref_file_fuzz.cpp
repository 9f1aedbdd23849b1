// Any bytes as a preference file: reading never crashes, its messages are UTF-8, and what was
// read, written back, reads back equal, with no problem, and writes the same bytes again.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/prefs/pref_file.h"
#include "engine/text/utf8.h"
#include "fuzz/fuzz_check.h"

namespace {

// Floats compare by their bits: a NaN must come back as the same NaN, -0 as -0.
bool SameEntries(const std::map<std::string, eng::PrefValue>& a,
                 const std::map<std::string, eng::PrefValue>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        if (const float* f = std::get_if<float>(&i->second)) {
            if (std::memcmp(f, std::get_if<float>(&j->second), sizeof(float)) != 0) return false;
        } else if (i->second != j->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::PrefFileContents first = eng::PrefFile::Parse(text);
    FUZZ_CHECK(first.problemCount >= static_cast<int>(first.problems.size()), "problems are counted");
    for (const eng::PrefFileProblem& p : first.problems) {
        FUZZ_CHECK(p.line >= 1, "a problem names a line");
        FUZZ_CHECK(eng::Utf8::IsValid(p.what), "a problem's message is UTF-8");
    }

    const std::string encoded = eng::PrefFile::Encode(first.entries);
    eng::PrefFileContents second = eng::PrefFile::Parse(encoded);
    FUZZ_CHECK(second.problems.empty(), "what the store writes reads back without a problem");
    FUZZ_CHECK(SameEntries(first.entries, second.entries), "what the store writes reads back equal");
    FUZZ_CHECK(eng::PrefFile::Encode(second.entries) == encoded, "writing is stable");
    return 0;
}
