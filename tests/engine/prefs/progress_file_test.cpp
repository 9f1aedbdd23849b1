// The progress file a player exports and imports: what it writes reads back the same, and a
// file that is not a whole, undamaged export is refused with the line that is wrong.
#include "engine/prefs/progress_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::PrefValue;
using eng::ProgressFile;

// Values that strain a line-based format: the largest 32-bit int, a negative fraction, a key with
// a space and a string with a line break. The break must be written escaped, or the line numbers
// expected below would shift.
const std::map<std::string, PrefValue> kProgress = {{"InGameCurrency", 2147483647},
                                                    {"MusicVolume", -12.5f},
                                                    {"MapName", std::string("SceneTrain")},
                                                    {"odd key", std::string("line\nbreak")}};

TEST(ProgressFile, WhatIsWrittenReadsBackTheSame) {
    const std::string text = ProgressFile::Encode(kProgress);
    eng::ProgressImport in = ProgressFile::Decode(text);
    ASSERT_TRUE(in.ok) << in.error;
    EXPECT_EQ(in.entries, kProgress);
    EXPECT_TRUE(ProgressFile::Decode(ProgressFile::Encode({})).ok) << "a fresh player's progress";
}

TEST(ProgressFile, RefusesAnythingButAWholeExport) {
    const std::string good = ProgressFile::Encode(kProgress);
    // Bare preference text, used both as a wrong kind of file and as the sound middle of
    // hand-built exports, so that each of those has one thing wrong.
    const std::string prefs = eng::PrefFile::Encode(kProgress);
    const std::string head = std::string(ProgressFile::kHeader) + "\n";
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // A full export has 9 lines: header, section line, six of preferences (header, four entries,
    // end) and the end line, whose 4 bytes the "no end line" case removes. The size that is 5 too
    // large runs one byte past the file, as only those 4 follow the section. The damaged section
    // is 16 + 13 + 6 = 35 bytes, so its size is right and only the `Coins` value is wrong.
    const Case cases[] = {
        {"empty", "", "line 1: not a Trilane progress file"},
        {"a preference file", prefs, "line 1: not a Trilane progress file"},
        {"cut in the middle", good.substr(0, good.size() / 2), "cut short"},
        {"no end line", good.substr(0, good.size() - 4), "line 9: the file is cut short (no end line)"},
        {"something after the end", good + "i Extra 1\n", "something follows the end line"},
        {"an unknown section", head + "replays 0\nend\n", "line 2: unknown section \"replays\""},
        {"no sections", head + "end\n", "no prefs section"},
        {"a size that is no number", head + "prefs 12x\n" + prefs + "end\n",
         "line 2: bad section size \"12x\""},
        {"a negative size", head + "prefs -1\n" + prefs + "end\n", "bad section size"},
        {"a size past the bound", head + "prefs 99999999999\n" + prefs + "end\n", "bad section size"},
        {"a size longer than the file",
         head + "prefs " + std::to_string(prefs.size() + 5) + "\n" + prefs + "end\n",
         "the prefs section is cut short"},
        {"a damaged preference line",
         head + "prefs 35\n" + "trilane-prefs 1\ni Coins lots\nend 1\n" + "end\n",
         "line 3: in the preferences, line 2"},
        {"two prefs sections",
         head + "prefs " + std::to_string(prefs.size()) + "\n" + prefs + "prefs " +
             std::to_string(prefs.size()) + "\n" + prefs + "end\n",
         "a second prefs section"},
    };
    for (const Case& c : cases) {
        eng::ProgressImport in = ProgressFile::Decode(c.text);
        EXPECT_FALSE(in.ok) << c.name;
        EXPECT_NE(in.error.find(c.says), std::string::npos) << c.name << ": " << in.error;
        // A refused file hands over no entries, not even those read before the error, so a caller
        // cannot apply half of an import.
        EXPECT_TRUE(in.entries.empty()) << c.name;
    }
}

}  // namespace
