/*
 * Feeds damaged, foreign and oversized preference files to PrefFile and PrefStore, and checks what
 * is still read, what is reported and what ends up on disk. The main test walks a table of byte
 * strings: it plants the bytes, opens and closes a store on them, then compares the directory, the
 * kept-aside copy, the rewritten file and a reopened store. The remaining tests cover the limit on
 * error lines, separate copies for repeated damage, CRLF input, the size bound and the encoder's
 * round trip. Closing the store matters in the main test, because that is when the new value has
 * reached the file and the lock file is gone.
 */
#include "engine/prefs/pref_file.h"

#include <limits>
#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/prefs_support.h"

namespace eng {
namespace {

using prefs_test::ErrorLog;
using prefs_test::TempDir;

struct DamagedCase {
    const char* name;
    std::string bytes;
    std::map<std::string, int> readable;  // what must still be read from it
    int badLine;                          // the line the first error must name
};

// The seed is fixed, so a failure with these bytes can be repeated: mt19937 yields the same
// sequence on every run.
std::string RandomBytes(std::size_t n) {
    std::mt19937 rng(1234);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

std::vector<DamagedCase> DamagedCases() {
    const std::string h = std::string(PrefFile::kHeader) + "\n";
    return {
        {"cut mid-line", h + "i a 1\ni b 2\ns c hel", {{"a", 1}, {"b", 2}}, 4},
        {"cut at a line end", h + "i a 1\ni b 2\n", {{"a", 1}, {"b", 2}}, 4},
        {"empty", "", {}, 1},
        {"binary garbage between entries",
         h + "i a 1\n" + std::string("\x00\xff\x13\x80 junk\x01\n", 11) + "i b 2\nend 3\n",
         {{"a", 1}, {"b", 2}},
         3},
        {"binary garbage in a value", h + "s s ab\x02z\ni b 2\nend 2\n", {{"b", 2}}, 2},
        {"nothing but garbage", RandomBytes(5000), {}, 1},
        {"foreign header", "[settings]\ni a 1\nend 1\n", {{"a", 1}}, 1},
        {"other version", "trilane-prefs 2\ni a 1\nend 1\n", {{"a", 1}}, 1},
        {"huge line",
         h + "i a 1\ns big " + std::string(3 << 20, 'x') + "\ni b 2\nend 3\n",
         {{"a", 1}, {"b", 2}},
         3},
        {"huge first line", std::string(2 << 20, 'x'), {}, 1},
        {"unterminated escape", h + "s k abc\\\ni b 2\nend 2\n", {{"b", 2}}, 2},
        {"unterminated hex escape in a key", h + "i k\\x4 1\ni b 2\nend 2\n", {{"b", 2}}, 2},
        {"unknown escape", h + "s k \\q\ni b 2\nend 2\n", {{"b", 2}}, 2},
        {"bad numbers", h + "i a 12x\nf b nope\ni c 99999999999\ni d\ni e 4\nend 5\n", {{"e", 4}}, 2},
        {"unknown entry type", h + "x a 1\ni b 2\nend 2\n", {{"b", 2}}, 2},
        {"a line lost", h + "i a 1\nend 2\n", {{"a", 1}}, 3},
        {"text after the end", h + "i a 1\nend 1\ni z 9\n", {{"a", 1}}, 4},
    };
}

TEST(PrefsDamaged, KeptAsideReportedAndReadAsFarAsPossible) {
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.File("prefs");
        prefs_test::WriteBytes(path, c.bytes);
        ErrorLog errors;
        {
            PrefStore store(path, errors.Sink());
            EXPECT_TRUE(store.persistent());
            EXPECT_EQ(store.Ints(), c.readable);
            EXPECT_TRUE(store.Floats().empty());
            EXPECT_TRUE(store.Strings().empty());
            // Still a working store.
            store.SetInt("after", 1);
        }
        // The first error has to name the damaged place; later lines may add more problems or say
        // where the copy went.
        ASSERT_FALSE(errors.lines.empty());
        EXPECT_NE(errors.lines[0].find(path + " line " + std::to_string(c.badLine) + ": "), std::string::npos)
            << errors.All();

        std::vector<std::string> names = dir.List();
        // Two names are left, the rewritten file and the copy, since closing the store removed its
        // lock. The indexing relies on "prefs" being listed before "prefs.damaged-...".
        ASSERT_EQ(names.size(), 2u) << errors.All();
        ASSERT_EQ(names[1].rfind("prefs.damaged-", 0), 0u) << names[1];
        EXPECT_TRUE(errors.Has("kept aside as " + dir.File(names[1]))) << errors.All();
        EXPECT_TRUE(prefs_test::ReadBytes(dir.File(names[1])) == c.bytes) << "kept-aside copy differs";

        // The original was rewritten from memory: valid, with what was read plus the new write.
        PrefFileContents file = PrefFile::Read(path);
        // The streamed message is evaluated only when the check fails, which is exactly when
        // problems[0] exists.
        EXPECT_TRUE(file.problems.empty()) << file.problems[0].what;
        std::map<std::string, int> expected = c.readable;
        expected["after"] = 1;
        ErrorLog again;
        PrefStore reopened(path, again.Sink());
        // The damage is reported by the start that found it; the rewritten file must open without
        // a word.
        EXPECT_TRUE(again.lines.empty()) << again.All();
        EXPECT_EQ(reopened.Ints(), expected);
    }
}

TEST(PrefsDamaged, ErrorsAreCappedForAFileFullOfBadLines) {
    TempDir dir;
    std::string path = dir.File("prefs");
    std::string bytes = std::string(PrefFile::kHeader) + "\n";
    for (int i = 0; i < 500; ++i) bytes += "i k" + std::to_string(i) + " bad\n";
    bytes += "end 500\n";
    prefs_test::WriteBytes(path, bytes);
    ErrorLog errors;
    PrefStore store(path, errors.Sink());
    EXPECT_LE(errors.lines.size(), 15u) << errors.All();
    EXPECT_TRUE(errors.Has("490 more damaged lines")) << errors.All();
    EXPECT_TRUE(errors.Has("kept aside as")) << errors.All();
}

// Both rounds damage the same path, so a fixed name for the copy would let the second overwrite
// the first. Joining the two contents also checks that the copies are listed oldest first.
TEST(PrefsDamaged, EachDamagedStartKeepsItsOwnCopy) {
    TempDir dir;
    std::string path = dir.File("prefs");
    for (int i = 0; i < 2; ++i) {
        prefs_test::WriteBytes(path, "garbage " + std::to_string(i));
        PrefStore store(path);
    }
    std::vector<std::string> names = dir.List();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(prefs_test::ReadBytes(dir.File(names[1])) + prefs_test::ReadBytes(dir.File(names[2])),
              "garbage 0garbage 1");
}

// The string entry is the sensitive one: a carriage return left on its line would become part of
// the value, "SceneTrain\r", whereas a number would merely fail to parse.
TEST(PrefsFile, CrLfLineEndsReadLikeLf) {
    std::string crlf =
        std::string(PrefFile::kHeader) + "\r\ni HighScore 7\r\ns MapName SceneTrain\r\nend 2\r\n";
    PrefFileContents file = PrefFile::Parse(crlf);
    EXPECT_TRUE(file.problems.empty()) << file.problems[0].what;
    EXPECT_EQ(file.entries,
              (std::map<std::string, PrefValue>{{"HighScore", 7}, {"MapName", std::string("SceneTrain")}}));
}

TEST(PrefsFile, ALongFileCostsItsDistinctKeysAndIsReadOnlyUpToTheBound) {
    // Far past the bound, a few keys written over and over, with a bad line now and then.
    std::string text = std::string(PrefFile::kHeader) + "\n";
    while (text.size() < 2 * PrefFile::kMaxFileBytes) {
        // The value written is the text's size before the line is added, that is, the offset at
        // which the line starts. The last check uses this to tell how far the store read.
        for (int k = 0; k < 100; ++k)
            text += "i k" + std::to_string(k) + " " + std::to_string(text.size()) + "\n";
        text += "i bad line\n";
    }
    PrefFileContents file = PrefFile::Parse(text);
    EXPECT_EQ(file.entries.size(), 100u);
    // The list of problems stops growing at the kept number plus one, while problemCount goes on
    // counting, so memory does not grow with the number of bad lines.
    EXPECT_EQ(file.problems.size(), PrefFile::kProblemsKept + 1);
    EXPECT_GT(file.problemCount, 1000);

    // The bound is always named; what was read stops before it.
    ErrorLog errors;
    TempDir dir;
    prefs_test::WriteBytes(dir.File("prefs"), text);
    PrefStore store(dir.File("prefs"), errors.Sink());
    EXPECT_TRUE(errors.Has("the file is larger than " + std::to_string(PrefFile::kMaxFileBytes) +
                           " bytes; only that much of it was read"))
        << errors.All();
    EXPECT_TRUE(errors.Has("more damaged lines")) << errors.All();
    // k0 holds the offset of the last k0 line that was read, so a value below the bound shows that
    // no later line was used.
    EXPECT_LT(store.GetInt("k0"), static_cast<int>(PrefFile::kMaxFileBytes));
}

TEST(PrefsFile, EncodedEntriesParseBackExactly) {
    std::map<std::string, PrefValue> entries = {
        {"i", 5}, {"f", 0.75f}, {"s", std::string("a b\\c\n")}, {"key with space", std::string("")}};
    PrefFileContents parsed = PrefFile::Parse(PrefFile::Encode(entries));
    EXPECT_TRUE(parsed.problems.empty());
    std::map<std::string, PrefValue> back(parsed.entries.begin(), parsed.entries.end());
    EXPECT_EQ(back, entries);
    EXPECT_EQ(PrefFile::Encode({}), std::string(PrefFile::kHeader) + "\nend 0\n");

    // The store sizes every write without encoding it: the count must be the line's own.
    const std::size_t frame = PrefFile::Encode({}).size();
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    // The last key and value mix control bytes, a backslash and bytes above 0x7f, where the
    // encoded length can differ from the raw one.
    for (const auto& [key, value] :
         std::map<std::string, PrefValue>{{"i", -2147483647 - 1},
                                          {"f", -0.0f},
                                          {"nan", std::numeric_limits<float>::quiet_NaN()},
                                          {"k\x01 \\\t\x7f\xff", std::string("v \x02\r\n\\\x7f\xc3\xa9")}}) {
        // Encoding one entry changes the end line from "end 0" to "end 1", which has the same
        // length, so subtracting the empty file's size leaves exactly the entry's own line.
        EXPECT_EQ(PrefFile::EncodedSize(key, value), PrefFile::Encode({{key, value}}).size() - frame) << key;
    }
}

}  // namespace
}  // namespace eng
