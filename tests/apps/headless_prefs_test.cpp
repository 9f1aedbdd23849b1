// The preference file is whatever the player's disk holds at its path. Whatever that is, the game
// starts at once, keeps what can be kept, says what is wrong in the log and on the screen, and
// writes a dump that any JSON reader accepts.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/pref_file.h"
#include "engine/text/utf8.h"
#include "tests/support/run_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunOptions;
using testsupport::RunResult;
using testsupport::RunTrilane;
using testsupport::TempDir;

// The cases below hold only the reason that follows this prefix. The tests join the two and
// compare the whole text on the screen.
const std::string kNotice = "Progress is not being saved: ";

using testsupport::ReadFile;

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a run
// can read the path. Binary mode leaves CR LF and bytes that are not text as given.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A store the game wrote, with a high score to keep.
std::string ValidStore(const std::string& lineEnd = "\n") {
    // The number on the end line matches the count of entry lines: two here, one in the damaged
    // file further down. Change it together with the entries.
    return std::string(eng::PrefFile::kHeader) + lineEnd + "i HighScore 77" + lineEnd +
           "s MapName SceneTrain" + lineEnd + "end 2" + lineEnd;
}

bool IsLink(const std::string& path) {
    // symlink_status looks at the link itself. fs::status would follow it and report the target's
    // type, so a link would never be recognised.
    return fs::is_symlink(fs::symlink_status(path));
}

// What the run did with the preferences, as the dump and the files tell it.
struct StoreOutcome {
    // An empty string is strict: the log may then hold no error line at all, on any frame.
    std::string errorLine;  // a part of the error line the log must hold, on frame 1 at the latest
    std::string notice;     // the reason on the screen; "" = no notice
    bool keepsHighScore;    // the stored 77 was read
};

// One row of the table. The test calls setUp, runs the game on the path it returns, compares the
// dump with expected, then calls check on the same folder.
struct StoreCase {
    const char* name;
    // Makes the store's surroundings in dir; returns the --prefs path.
    std::function<std::string(const TempDir& dir)> setUp;
    StoreOutcome expected;
    // What must hold of the files afterwards.
    std::function<void(const TempDir& dir)> check;
    // The default lets a row stop after check. Only the read-only folder sets it.
    bool unprivileged = false;  // run as a user the folder's permissions hold back
};

void ExpectStoreHolds(const std::string& path, int gems) {
    // Reads the file back with the game's own reader, so a store passes only if it parses without
    // problems and holds both the old high score and the gems the run added.
    eng::PrefFileContents file = eng::PrefFile::Read(path);
    EXPECT_TRUE(file.readError.empty()) << path << ": " << file.readError;
    EXPECT_TRUE(file.problems.empty())
        << path << ": " << (file.problems.empty() ? "" : file.problems[0].what);
    EXPECT_EQ(file.entries["TotalGems"], eng::PrefValue(gems)) << path;
    EXPECT_EQ(file.entries["HighScore"], eng::PrefValue(77)) << path;
}

std::vector<StoreCase> Cases() {
    return {
        {"a FIFO",
         [](const TempDir& d) {
             // A plain blocking open of a FIFO for reading waits until someone opens it for
             // writing, and nobody does here. A game that opened it that way would hang instead of
             // finishing its two frames.
             EXPECT_EQ(::mkfifo(d.File("prefs").c_str(), 0600), 0);
             return d.File("prefs");
         },
         {"the preference file is a FIFO, not a regular file; changes will not be saved",
          "the preference file is a FIFO, not a regular file", false},
         [](const TempDir& d) { EXPECT_TRUE(fs::is_fifo(d.File("prefs"))); }},
        {"a folder",
         [](const TempDir& d) {
             fs::create_directory(d.File("prefs"));
             // The file inside lets the check show that the folder was neither replaced nor
             // emptied.
             Write(d.File("prefs") + "/inside", "keep");
             return d.File("prefs");
         },
         {"the preference file is a folder, not a regular file",
          "the preference file is a folder, not a regular file", false},
         [](const TempDir& d) { EXPECT_EQ(ReadFile(d.File("prefs") + "/inside"), "keep"); }},
        {"the zero device",
         [](const TempDir&) { return std::string("/dev/zero"); },
         {"the preference file is a character device",
          "the preference file is a character device, not a regular file", false},
         nullptr},
        {"a link to a file",
         [](const TempDir& d) {
             fs::create_directory(d.File("real"));
             Write(d.File("real/prefs"), ValidStore());
             // A relative target is resolved from the link's own folder, not the working
             // directory, so this leads to real/prefs inside dir.
             fs::create_symlink("real/prefs", d.File("prefs"));
             return d.File("prefs");
         },
         {"", "", true},
         [](const TempDir& d) {
             // Renaming a new file over the path given would replace the link with a regular file
             // and leave the old store behind it. The new contents must land in the target.
             EXPECT_TRUE(IsLink(d.File("prefs")));
             ExpectStoreHolds(d.File("real/prefs"), 3);
             // The mask keeps the nine read, write and execute bits. The result must be exactly
             // 0600, whatever mode setUp's file was created with.
             EXPECT_EQ(fs::status(d.File("real/prefs")).permissions() & fs::perms::all,
                       fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"a link to a missing file",
         [](const TempDir& d) {
             // Only the file is missing; its folder exists, so the save can succeed. That is why
             // this case expects no error and no notice, unlike the next one.
             fs::create_directory(d.File("real"));
             fs::create_symlink(d.File("real/prefs"), d.File("prefs"));
             return d.File("prefs");
         },
         {"", "", false},
         [](const TempDir& d) {
             EXPECT_TRUE(IsLink(d.File("prefs")));
             eng::PrefFileContents file = eng::PrefFile::Read(d.File("real/prefs"));
             EXPECT_TRUE(file.problems.empty());
             EXPECT_EQ(file.entries["TotalGems"], eng::PrefValue(3));
         }},
        {"a link to a missing folder",
         [](const TempDir& d) {
             fs::create_symlink(d.File("gone/prefs"), d.File("prefs"));
             return d.File("prefs");
         },
         {"prefs: cannot write", "cannot create a temporary file: No such file or directory", false},
         // Nothing is made outside the folder the link leads to, not even that folder.
         [](const TempDir& d) { EXPECT_FALSE(fs::exists(d.File("gone"))); }},
        {"a damaged file behind a link",
         [](const TempDir& d) {
             fs::create_directory(d.File("real"));
             // The header holds bytes that are not UTF-8; the log quotes it.
             Write(d.File("real/prefs"), "\xff\xfe junk\ni HighScore 77\nend 1\n");
             fs::create_symlink("real/prefs", d.File("prefs"));
             return d.File("prefs");
         },
         {"line 1: not a preference file (header \"\\xff\\xfe junk\"", "", true},
         [](const TempDir& d) {
             EXPECT_TRUE(IsLink(d.File("prefs")));
             eng::PrefFileContents file = eng::PrefFile::Read(d.File("real/prefs"));
             EXPECT_TRUE(file.problems.empty());
             EXPECT_EQ(file.entries["TotalGems"], eng::PrefValue(3));
             int copies = 0;
             for (const auto& e : fs::directory_iterator(d.File("real"))) {
                 // rfind with position 0 can match only at the start of the name, so this passes
                 // over the store itself and counts just the set-aside copies.
                 if (e.path().filename().string().rfind("prefs.damaged-", 0) != 0) continue;
                 ++copies;
                 // is_regular_file follows links, so the second test is needed to rule out a link
                 // to a regular file.
                 EXPECT_TRUE(e.is_regular_file() && !e.is_symlink()) << e.path();
                 EXPECT_EQ(ReadFile(e.path()), "\xff\xfe junk\ni HighScore 77\nend 1\n");
             }
             EXPECT_EQ(copies, 1);
             // The damaged copy belongs beside the real file. One placed beside the link would
             // make this count three.
             EXPECT_EQ(std::distance(fs::directory_iterator(d.path()), fs::directory_iterator()), 2)
                 << "the link's folder holds only the link and real/";
         }},
        {"a read-only folder, as a user who cannot write",
         [](const TempDir& d) {
             ::chmod(d.path().c_str(), 0755);
             // The order matters: the store must be in place before mode 0555 takes away the right
             // to create files here. Modes 0755 and 0644 still let another user reach and read it,
             // so the 77 is read while the save fails.
             fs::create_directory(d.File("ro"));
             Write(d.File("ro/prefs"), ValidStore());
             ::chmod(d.File("ro/prefs").c_str(), 0644);
             ::chmod(d.File("ro").c_str(), 0555);
             return d.File("ro/prefs");
         },
         {"prefs: cannot write", "cannot create a temporary file: Permission denied", true},
         [](const TempDir& d) { EXPECT_EQ(ReadFile(d.File("ro/prefs")), ValidStore()); },
         true},
        {"a path through a regular file",
         [](const TempDir& d) {
             // A regular file stands where the path needs a folder, so nothing can be opened or
             // created beneath it.
             Write(d.File("blocker"), "x");
             return d.File("blocker") + "/prefs";
         },
         {"prefs: cannot write", "cannot create a temporary file: Not a directory", false},
         [](const TempDir& d) { EXPECT_EQ(ReadFile(d.File("blocker")), "x"); }},
        {"CR LF line ends",
         [](const TempDir& d) {
             Write(d.File("prefs"), ValidStore("\r\n"));
             return d.File("prefs");
         },
         {"", "", true},
         [](const TempDir& d) { ExpectStoreHolds(d.File("prefs"), 3); }},
        {"100 MB of lines",
         [](const TempDir& d) {
             // HighScore comes first so that it lies within the 4194304 bytes that are read.
             std::string bytes = std::string(eng::PrefFile::kHeader) + "\ni HighScore 77\n";
             std::string block;
             for (int i = 0; i < 1000; ++i)
                 block += "i Key" + std::to_string(i) + " " + std::to_string(i) + "\n";
             std::ofstream out(d.File("prefs"), std::ios::binary);
             out << bytes;
             // A block is 12780 bytes (10 lines of 9, 90 of 11 and 900 of 13), so the loop writes
             // 8205 of them to reach 100 MiB. The same 1000 keys repeat throughout, and no end
             // line follows.
             for (std::size_t written = 0; written < (100u << 20); written += block.size()) out << block;
             return d.File("prefs");
         },
         {"the file is larger than 4194304 bytes; only that much of it was read", "", true},
         [](const TempDir& d) { ExpectStoreHolds(d.File("prefs"), 3); }},
    };
}

TEST(HeadlessPrefsFiles, EveryKindOfFileStartsAtOnceKeepsWhatItCanAndSaysWhatIsWrong) {
    // The same run with a store in good order, for the memory figure.
    TempDir plain;
    Write(plain.File("prefs"), ValidStore());
    // The peak memory of this run plus 48 MiB is the limit for every case below. Reading the 100
    // MB file whole would exceed it.
    const RunResult baseline = RunTrilane({"--frames", "2", "--prefs", plain.File("prefs")});
    ASSERT_EQ(baseline.exitCode, 0) << baseline.err;

    for (const StoreCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::string why;
        // GTEST_SKIP would leave the whole test and drop the remaining cases, so a case that
        // cannot run here is reported by hand and passed over.
        if (c.unprivileged && !testsupport::CanRunUnprivileged(&why)) {
            std::printf("[  SKIPPED ] the case '%s': %s\n", c.name, why.c_str());
            continue;
        }
        // A new folder for each case keeps one case's files out of another's checks, such as the
        // entry count behind the damaged link.
        TempDir dir;
        std::string path = c.setUp(dir);
        RunOptions options;
        options.unprivileged = c.unprivileged;
        // The --pref value gives each run something new to store, so the save is put to the test
        // even where nothing could be read.
        RunResult r =
            RunTrilane({"--frames", "2", "--prefs", path, "--pref", "TotalGems=int:3"}, "", options);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(eng::Utf8::IsValid(r.dumpText)) << "the dump is not UTF-8";
        ASSERT_TRUE(r.dump) << r.dumpError;
        const testsupport::Json& prefs = (*r.dump)["prefs"];

        // What the player keeps: the stored values that could be read, and this run's own.
        EXPECT_EQ(prefs["ints"]["TotalGems"].AsInt(), 3);
        EXPECT_EQ(prefs["ints"]["HighScore"].AsInt(), c.expected.keepsHighScore ? 77 : 0);

        // What the log says, from the first frame on.
        bool found = false;
        // Collects error lines from all frames, both for the failure message and for the cases
        // that allow none.
        std::string errors;
        for (const testsupport::Json& line : (*r.dump)["log"].items()) {
            if (line["level"].AsString() != "error") continue;
            errors += line["text"].AsString() + "\n";
            if (!c.expected.errorLine.empty() &&
                line["text"].AsString().find(c.expected.errorLine) != std::string::npos &&
                line["frame"].AsInt() <= 1)
                found = true;
        }
        if (c.expected.errorLine.empty())
            EXPECT_TRUE(errors.empty()) << errors;
        else
            EXPECT_TRUE(found) << "no error line on frame 0 or 1 with '" << c.expected.errorLine
                               << "'; the errors:\n"
                               << errors;

        // What the player sees.
        const testsupport::Json* strip = r.Object("Canvas/SaveNotice/Strip");
        const testsupport::Json* text = r.Object("Canvas/SaveNotice/Strip/Text");
        ASSERT_TRUE(strip && text);
        // The strip must be in the dump in every case; only its active flag tells whether the
        // player sees it.
        EXPECT_EQ((*strip)["active"].AsBool(), !c.expected.notice.empty());
        if (!c.expected.notice.empty()) {
            EXPECT_EQ((*text)["text"].AsString(), kNotice + c.expected.notice);
        }

        // Reading never costs memory by the line: a 100 MB file costs what a small one does.
        EXPECT_LT(r.maxRssKb, baseline.maxRssKb + 48 * 1024);
        // The zero device has no files to look at and passes nullptr; calling an empty
        // std::function would throw.
        if (c.check) c.check(dir);
    }
}

TEST(HeadlessPrefsFiles, ARunShowsTheNoticeFromItsFirstFrame) {
    TempDir dir;
    Write(dir.File("blocker"), "x");
    RunResult r = RunTrilane({"--scene", "SceneRoad", "--frames", "2", "--prefs",
                              dir.File("blocker") + "/prefs", "--pref", "TotalGems=int:3", "--dump-at", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump) << r.dumpError;
    // Stays empty if the text object is absent or inactive in the snapshot, so either one fails
    // the comparison below.
    std::string shown;
    // Looks in the snapshot of frame 1, the only one asked for, because the end state could not
    // show that the notice was there that early.
    for (const testsupport::Json& o : (*r.dump)["snapshots"][0]["objects"].items())
        if (o["path"].AsString() == "Canvas/SaveNotice/Strip/Text" && o["active"].AsBool())
            shown = o["text"].AsString();
    EXPECT_EQ(shown, kNotice + "cannot create a temporary file: Not a directory");
}

}  // namespace
