/*
 * Exercises PrefStore from the caller's side: typed values and their defaults, what survives a
 * restart, when writes reach the disk, and how failures are reported. Most tests open a store on a
 * path in a fresh TempDir, collect its messages in an ErrorLog, and then check the result by
 * reading the file with PrefFile or by opening a second store. A second store on the same path
 * comes after the first has closed, because an open store holds the file's lock. Writes are
 * awaited through Flush, through closing the store, or by polling. The last two tests depend on
 * the environment and the user database, so they restore the variables or work in a child process.
 */
#include "engine/prefs/pref_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "tests/engine/prefs/prefs_support.h"
#include "tests/support/eventually.h"

namespace eng {
namespace {

using prefs_test::ErrorLog;
using prefs_test::TempDir;

// Comparing bits is stricter than comparing floats: 0 and -0 compare equal, and a NaN does not
// even equal itself.
std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The inverse of Bits, used to build NaNs with a chosen payload that ordinary arithmetic would not
// reliably give.
float FromBits(std::uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

// Polls the file until it holds key = value as an int; the generous timeout keeps this a test
// of behaviour, not of speed.
bool FileEventuallyHolds(const std::string& path, const std::string& key, int value) {
    return testsupport::Eventually([&] {
        PrefFileContents file = PrefFile::Read(path);
        for (const auto& [k, v] : file.entries) {
            // The type has to match as well as the number, since a PrefValue holding a float is
            // not equal to one holding an int. A file with problems does not count, so a
            // half-written one cannot satisfy the wait.
            if (k == key && v == PrefValue(value) && file.problems.empty()) return true;
        }
        return false;
    });
}

// With no file behind it the store must still act like one for the running game: missing keys give
// the caller's default, or the type's zero value, and Flush returns with the values intact.
TEST(PrefsStore, MemoryOnlyStoreAnswersWithDefaultsAndWrites) {
    PrefStore store("");
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.GetInt("Ch1", 1), 1);
    EXPECT_EQ(store.GetFloat("music"), 0.0f);
    EXPECT_EQ(store.GetString("MapName"), "");
    store.SetInt("InGameCurrency", 250);
    store.SetFloat("SFX", 0.5f);
    store.SetString("MapName", "SceneTrain");
    store.Flush();
    EXPECT_EQ(store.GetInt("InGameCurrency"), 250);
    EXPECT_EQ(store.GetFloat("SFX"), 0.5f);
    EXPECT_EQ(store.GetString("MapName"), "SceneTrain");
    EXPECT_EQ(store.Ints(), (std::map<std::string, int>{{"InGameCurrency", 250}}));
    EXPECT_EQ(store.Floats(), (std::map<std::string, float>{{"SFX", 0.5f}}));
    EXPECT_EQ(store.Strings(), (std::map<std::string, std::string>{{"MapName", "SceneTrain"}}));
}

TEST(PrefsStore, ValuesOfAllThreeTypesSurviveARestart) {
    TempDir dir;
    std::string path = dir.File("prefs");
    // Keys and strings with everything the escaping has to carry.
    const std::map<std::string, int> ints = {
        {"HighScore", 123456},    {"min", INT_MIN},     {"max", INT_MAX},        {"", -1},
        {"a key with spaces", 7}, {"back\\slash\\", 8}, {"new\nline\r\ttab", 9}, {"\\s literal", 10},
    };
    const std::map<std::string, std::string> strings = {
        {"MapName", "SceneTrain"},
        {"empty", ""},
        {"spaces", "  two  spaces  "},
        {"escapes", "\\ \\s \\x41 \n\r\t end\\"},
        {"bytes", std::string("\x00\x01\x7f\xff", 4)},
        {"utf8 ключ", "значение ✓"},
    };
    // Values that careless text formatting would lose: thirds and tenths need enough digits, the
    // smallest denormal must not become 0, and the NaNs differ in sign or payload.
    const std::uint32_t floatBits[] = {
        Bits(0.1f),
        Bits(1.0f / 3.0f),
        Bits(-0.0f),
        Bits(0.0f),
        Bits(FLT_MAX),
        Bits(-FLT_MIN),
        Bits(std::numeric_limits<float>::denorm_min()),
        Bits(std::numeric_limits<float>::infinity()),
        Bits(-std::numeric_limits<float>::infinity()),
        0x7fc00000u,
        0x7fc12345u,
        0xffc00001u,
    };
    {
        ErrorLog errors;
        PrefStore store(path, errors.Sink());
        for (const auto& [k, v] : ints) store.SetInt(k, v);
        for (const auto& [k, v] : strings) store.SetString(k, v);
        // The key is built from the bits, so 0 and -0, and the separate NaNs, each get an entry of
        // their own.
        for (std::uint32_t b : floatBits) store.SetFloat("f" + std::to_string(b), FromBits(b));
        // No flush here: closing the store at the end of this block has to write everything.
        EXPECT_TRUE(errors.lines.empty()) << errors.All();
    }
    // rfind with position 0 can match only at the start, so this asks whether the file begins with
    // the header.
    EXPECT_EQ(prefs_test::ReadBytes(path).rfind(PrefFile::kHeader, 0), 0u);

    ErrorLog errors;
    PrefStore store(path, errors.Sink());
    EXPECT_TRUE(errors.lines.empty()) << errors.All();
    EXPECT_EQ(store.Ints(), ints);
    EXPECT_EQ(store.Strings(), strings);
    ASSERT_EQ(store.Floats().size(), std::size(floatBits));
    for (std::uint32_t b : floatBits) {
        // The default of 42 is not among the tested values, so a key that went missing fails
        // instead of passing by chance.
        EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(b), 42.0f)), b) << std::hex << b;
    }
}

// A key has one value whatever its type, so setting "k" as a string removes the int and the float
// set before. Reading it as another type gives the default, both in the running store and after a
// restart.
TEST(PrefsStore, OneValuePerKeyAndTheLastTypeWritten) {
    TempDir dir;
    std::string path = dir.File("prefs");
    {
        PrefStore store(path);
        store.SetInt("k", 1);
        store.SetFloat("k", 2.5f);
        store.SetString("k", "three");
        store.SetString("j", "text");
        store.SetInt("j", 0);
        // A change of sign is a change, even though 0 == -0.
        store.SetFloat("z", 0.0f);
        // If the store compared old and new with ==, this would look like no change, the write
        // would be skipped and the reopened store would return +0.
        store.SetFloat("z", -0.0f);
        EXPECT_EQ(store.GetInt("k", 7), 7);
        EXPECT_EQ(store.GetFloat("k", 7.0f), 7.0f);
        EXPECT_EQ(store.GetString("k", "def"), "three");
        EXPECT_EQ(store.GetString("j", "def"), "def");
    }
    PrefStore store(path);
    EXPECT_EQ(store.Ints(), (std::map<std::string, int>{{"j", 0}}));
    EXPECT_EQ(store.Strings(), (std::map<std::string, std::string>{{"k", "three"}}));
    ASSERT_EQ(store.Floats().size(), 1u);
    // The default has a clear sign bit, so the check passes only if the stored -0 came back.
    EXPECT_TRUE(std::signbit(store.GetFloat("z", 1.0f)));
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetFloat("j", 7.0f), 7.0f);
}

// The entries are valid but have types the game does not ask for, so the file is not damaged and
// nothing is kept aside. Each key is read three times, yet three lines are expected in all, one
// for each key. The value is quoted in its stored form so that a player can still recover it.
TEST(PrefsStore, AKeyReadWithAnotherTypeIsSaidOnce) {
    TempDir dir;
    std::string path = dir.File("prefs");
    prefs_test::WriteBytes(path, std::string(PrefFile::kHeader) +
                                     "\nf InGameCurrency 1000.5\ni MapName 3\ns music loud\nend 3\n");
    ErrorLog errors;
    PrefStore store(path, errors.Sink());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.GetInt("InGameCurrency"), 0);
        EXPECT_EQ(store.GetString("MapName"), "");
        EXPECT_EQ(store.GetFloat("music"), 0.0f);
    }
    EXPECT_EQ(
        errors.lines,
        (std::vector<std::string>{
            "prefs: \"InGameCurrency\" holds a float (1000.5) where an int is read; it reads as the "
            "default, and the next write replaces it",
            "prefs: \"MapName\" holds an int (3) where a string is read; it reads as the default, and "
            "the next write replaces it",
            "prefs: \"music\" holds a string (\"loud\") where a float is read; it reads as the default, "
            "and the next write replaces it"}));
    // Writing with the right type replaces the float, after which reading as an int works and adds
    // no line.
    store.SetInt("InGameCurrency", 20);
    EXPECT_EQ(store.GetInt("InGameCurrency"), 20);
    EXPECT_EQ(errors.lines.size(), 3u);
}

TEST(PrefsStore, WritesReachTheDiskWithoutAFlush) {
    TempDir dir;
    std::string path = dir.File("prefs");
    PrefStore store(path);
    store.SetInt("HighScore", 42);
    EXPECT_TRUE(FileEventuallyHolds(path, "HighScore", 42));
    // And the next batch too, after the writer went back to sleep.
    store.SetInt("HighScore", 43);
    // Both keys are checked separately below, because the two changes may reach the file in
    // different writes.
    store.SetInt("TotalGems", 5);
    EXPECT_TRUE(FileEventuallyHolds(path, "HighScore", 43));
    EXPECT_TRUE(FileEventuallyHolds(path, "TotalGems", 5));
}

TEST(PrefsStore, FlushReturnsWithTheFileWritten) {
    TempDir dir;
    std::string path = dir.File("prefs");
    PrefStore store(path);
    store.Flush();  // nothing written yet: returns without making a file
    // The lock file is there from the moment the store opens, while the preference file appears
    // only with the first value.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"prefs.lock"});
    store.SetInt("LootBoxNum", 3);
    store.SetString("MapName", "SceneRoad");
    store.Flush();
    PrefFileContents file = PrefFile::Read(path);
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.entries.size(), 2u);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"prefs", "prefs.lock"}));  // no temporary left behind
}

// Two folder levels are missing, so both must be created, and with the private mode: a fix to the
// innermost one alone would leave "data" open to others. The mask 0777 drops the file type bits
// from st_mode.
TEST(PrefsStore, CreatesPrivateFoldersAndAPrivateFile) {
    TempDir dir;
    std::string path = dir.path() + "/data/trilane/prefs";
    PrefStore store(path);
    store.SetInt("InGameCurrency", 1);
    store.Flush();
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const std::string& folder : {dir.path() + "/data", dir.path() + "/data/trilane"}) {
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
}

TEST(PrefsStore, AFailingDiskIsReportedOnceAndLosesNothing) {
    TempDir dir;
    // A file where the folder should be makes every write fail, even for root.
    prefs_test::WriteBytes(dir.File("blocker"), "x");
    std::string path = dir.File("blocker") + "/prefs";
    ErrorLog errors;
    PrefStore store(path, errors.Sink());
    store.SetInt("InGameCurrency", 500);
    store.Flush();
    // A failed write does not turn the store into a memory-only one; it stays persistent and will
    // try again.
    EXPECT_TRUE(store.persistent());
    ASSERT_EQ(errors.lines.size(), 1u) << errors.All();
    EXPECT_TRUE(errors.Has("cannot write " + path)) << errors.All();
    store.SetInt("TotalGems", 2);
    store.Flush();
    // The second flush fails for the same reason and must not repeat the message.
    EXPECT_EQ(errors.lines.size(), 1u) << errors.All();
    EXPECT_EQ(store.GetInt("InGameCurrency"), 500);

    std::filesystem::remove(dir.File("blocker"));
    // Nothing was set since the disk failed, so this flush must write the values still pending:
    // both entries arrive, including the one from the first failed write.
    store.Flush();
    PrefFileContents file = PrefFile::Read(path);
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.entries.size(), 2u);
}

// Unlike the test before it, this one never calls Flush. The failure has to show up, and later
// clear, through Poll alone.
TEST(PrefsStore, AFailedWriteReachesThePollAtOnceAndStaysUntilAWriteSucceeds) {
    TempDir dir;
    prefs_test::WriteBytes(dir.File("blocker"), "x");
    std::string path = dir.File("blocker") + "/prefs";
    ErrorLog errors;
    PrefStore store(path, errors.Sink());
    store.SetInt("InGameCurrency", 500);
    // The game only polls once a frame; nothing else asks.
    auto pollUntil = [&](auto done) { return testsupport::Eventually(done, [&] { store.Poll(); }); };
    ASSERT_TRUE(pollUntil([&] { return !errors.lines.empty(); }));
    EXPECT_TRUE(
        errors.Has("prefs: cannot write " + path + ": cannot create a temporary file: Not a directory"))
        << errors.All();
    // saveProblem gives just the reason; the prefix and the path belong to the logged line.
    EXPECT_EQ(store.saveProblem(), "cannot create a temporary file: Not a directory");

    std::filesystem::remove(dir.File("blocker"));
    // No new value is set after the blocker goes, so only the store's own retry can clear the
    // problem.
    EXPECT_TRUE(pollUntil([&] { return store.saveProblem().empty(); }))
        << "the retry never cleared the notice";
    EXPECT_TRUE(FileEventuallyHolds(path, "InGameCurrency", 500));
    EXPECT_EQ(errors.lines.size(), 1u) << errors.All();
}

TEST(PrefsStore, RefusesToGrowPastTheSizeTheFileMayHave) {
    TempDir dir;
    std::string path = dir.File("prefs");
    ErrorLog errors;
    int stored = 0;
    {
        PrefStore store(path, errors.Sink());
        // The 16 bytes taken off leave room for the short key, so each entry is acceptable alone
        // and it is the total that gets refused.
        const std::string big(PrefFile::kMaxRawEntry - 16, 'x');
        // The loop ends at the first error, so `stored` counts the accepted entries and is also
        // the number of the refused key: if s0 to s4 fit, stored is 5 and s5 was refused. The
        // limit of 40 only stops the loop should no refusal come.
        for (int i = 0; i < 40 && errors.lines.empty(); ++i) {
            store.SetString("s" + std::to_string(i), big);
            if (errors.lines.empty()) ++stored;
        }
        EXPECT_TRUE(errors.Has("the store would grow past its limit")) << errors.All();
        EXPECT_EQ(store.GetString("s" + std::to_string(stored)), "");
    }
    PrefFileContents file = PrefFile::Read(path);
    EXPECT_TRUE(file.problems.empty()) << file.problems[0].what;
    // The accepted entries must all be in the file, and the file must still read without problems,
    // so the store's limit may not exceed what the reader takes.
    EXPECT_EQ(file.entries.size(), static_cast<std::size_t>(stored));
}

// A directory stands where the file should be, so reading fails for a reason other than a missing
// or damaged file. The store may not move it aside or replace it, and the final listing shows that
// no lock or copy was left next to it.
TEST(PrefsStore, AnUnreadablePathRunsFromMemoryAndTouchesNothing) {
    TempDir dir;
    std::string path = dir.File("prefs");
    std::filesystem::create_directory(path);
    prefs_test::WriteBytes(path + "/inside", "keep");
    ErrorLog errors;
    {
        PrefStore store(path, errors.Sink());
        EXPECT_FALSE(store.persistent());
        store.SetInt("HighScore", 9);
        EXPECT_EQ(store.GetInt("HighScore"), 9);
    }
    ASSERT_EQ(errors.lines.size(), 1u) << errors.All();
    EXPECT_TRUE(errors.Has("cannot read " + path)) << errors.All();
    EXPECT_EQ(prefs_test::ReadBytes(path + "/inside"), "keep");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"prefs"});
}

TEST(PrefsStore, RefusesAValueTooLongForTheFile) {
    TempDir dir;
    std::string path = dir.File("prefs");
    ErrorLog errors;
    {
        PrefStore store(path, errors.Sink());
        store.SetString("MapName", "SceneRoad");
        // The value alone is as long as a whole raw entry may be, so with its key it is over the
        // limit. A refused set must leave the earlier value in place, in memory and in the file.
        store.SetString("MapName", std::string(PrefFile::kMaxRawEntry, 'x'));
        EXPECT_EQ(store.GetString("MapName"), "SceneRoad");
    }
    EXPECT_TRUE(errors.Has("MapName")) << errors.All();
    PrefFileContents file = PrefFile::Read(path);
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.entries.size(), 1u);
}

// XDG_DATA_HOME counts only when it holds an absolute path; unset, empty or relative, it gives way
// to .local/share under HOME. A trailing slash on either variable must not produce a double one.
TEST(PrefsStore, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string home;
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/trilane/prefs"},
        {"/xdg/data/", "/home/ann", "/xdg/data/trilane/prefs"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/trilane/prefs"},
        {"", "/home/ann", "/home/ann/.local/share/trilane/prefs"},
        {"relative/dir", "/home/ann/", "/home/ann/.local/share/trilane/prefs"},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The old values are copied because setenv and unsetenv may invalidate the pointers getenv
    // returned.
    std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    for (const Case& c : cases) {
        if (c.xdg) {
            ::setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        ::setenv("HOME", c.home.c_str(), 1);
        // EXPECT rather than ASSERT, so a failing case still reaches the code that restores the
        // variables.
        EXPECT_EQ(PrefStore::DefaultPath(), c.expected) << (c.xdg ? *c.xdg : "(unset)") << " " << c.home;
    }
    // A variable that was absent is removed again rather than set to an empty string, so later
    // tests see the same environment as before.
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(name, v->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    restore("XDG_DATA_HOME", savedXdg);
    restore("HOME", savedHome);
}

TEST(PrefsStore, NoHomeAtAllIsSaidAsAnyUnwritableStoreIs) {
    // A user with no entry in the user database and no HOME: only root can become one.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as a user the user database does not know";
    constexpr uid_t kNobodyKnows = 54321;
    ASSERT_EQ(::getpwuid(kNobodyKnows), nullptr) << "uid " << kNobodyKnows << " is known here";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // Changing user cannot be undone, so it happens in a child, which sends its findings back
    // through the pipe as reason, mode and logged text joined by "|".
    pid_t child = prefs_test::ForkChild([&] {
        ::close(out[0]);
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        // The group goes first: once the user id is no longer root's, setgid would be refused.
        if (::setgid(kNobodyKnows) != 0 || ::setuid(kNobodyKnows) != 0) ::_exit(3);
        std::string said;
        std::unique_ptr<PrefStore> store =
            PrefStore::OpenDefault([&](const std::string& line) { said += line; });
        // The right side is built in full before it is assigned, so the logged text collected so
        // far ends up behind the two new fields.
        said = store->saveProblem() + "|" + (store->persistent() ? "persistent" : "memory") + "|" + said;
        if (::write(out[1], said.data(), said.size()) < 0) ::_exit(4);
    });
    ASSERT_GT(child, 0);
    ::close(out[1]);
    std::string said;
    char buf[512];
    // Reads until end of file, which comes only because the parent has closed its own write end.
    // The loop also copes with a message arriving in pieces.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    // The child exits with 3 when it could not change user and with 4 when it could not write to
    // the pipe, so the status tells which step failed.
    EXPECT_EQ(prefs_test::WaitForChild(child, std::chrono::seconds(30)), 0);
    EXPECT_EQ(said,
              std::string(PrefStore::kNoHomeReason) +
                  "|memory|prefs: there is no home folder (HOME is not set, user 54321 has no home in the "
                  "user database, and XDG_DATA_HOME is not set); progress is kept in memory only and will "
                  "not be saved");
}

}  // namespace
}  // namespace eng
