// `trilane --export FILE` and `--import FILE`: progress carried from one store to another, and
// a damaged or wrong file refused with a message that names the line, leaving the store as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/pref_file.h"
#include "engine/prefs/pref_lock.h"
#include "tests/support/run_support.h"

namespace {

using testsupport::RunOptions;
using testsupport::RunResult;
using testsupport::RunTrilane;
using testsupport::TempDir;

using testsupport::ReadFile;

// Runs the binary with an empty script. Where a store matters, the caller names it in args with
// --prefs.
RunResult Transfer(const std::vector<std::string>& args) {
    RunOptions o;
    o.headless = false;
    o.noPrefs = true;
    return RunTrilane(args, "", o);
}

TEST(ProgressTransfer, AnExportImportedElsewhereGivesTheSameBalances) {
    TempDir dir;
    const std::string from = dir.File("phone.prefs"), to = dir.File("laptop.prefs"),
                      file = dir.File("progress.txt");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the binary opens it. The number after "end" matches the entries above it, here 3. The
    // coin balance is the largest signed 32-bit value, so a loss at the upper edge would show.
    std::ofstream(from) << eng::PrefFile::kHeader << "\ni InGameCurrency 2147483647\ni TotalGems 12\n"
                        << "s MapName SceneTrain\nend 3\n";
    // The target starts with a different balance and with neither gems nor a map, so the values
    // checked below can only have come from the import.
    std::ofstream(to) << eng::PrefFile::kHeader << "\ni InGameCurrency 5\nend 1\n";
    // Has to be read before the import, as it is what the backup is compared with.
    const std::string before = ReadFile(to);

    RunResult out = Transfer({"--export", file, "--prefs", from});
    ASSERT_EQ(out.exitCode, 0) << out.err;
    RunResult in = Transfer({"--import", file, "--prefs", to});
    ASSERT_EQ(in.exitCode, 0) << in.err;

    // The game reads the imported store as it would its own.
    RunResult run = RunTrilane({"--prefs", to, "--frames", "2"});
    ASSERT_TRUE(run.dump) << run.err;
    EXPECT_EQ((*run.dump)["prefs"]["ints"]["InGameCurrency"].AsInt(), 2147483647);
    EXPECT_EQ((*run.dump)["prefs"]["ints"]["TotalGems"].AsInt(), 12);
    EXPECT_EQ((*run.dump)["prefs"]["strings"]["MapName"].AsString(), "SceneTrain");

    // What was there before is kept beside the store.
    int kept = 0;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    // What follows the prefix is left open.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("laptop.prefs.before-import-", 0) == 0) {
            ++kept;
            EXPECT_EQ(ReadFile(e.path().string()), before);
        }
    // Without this count the test would pass with no backup at all, since the comparison in the
    // loop would never run.
    EXPECT_EQ(kept, 1);
}

// The store's bytes are compared after each refused import, and once more after the folder and the
// mixed options.
TEST(ProgressTransfer, AFileThatIsNotAWholeExportChangesNothing) {
    TempDir dir;
    const std::string store = dir.File("store.prefs");
    std::ofstream(store) << eng::PrefFile::kHeader << "\ni InGameCurrency 777\nend 1\n";
    const std::string before = ReadFile(store);
    struct Case {
        const char* name;
        std::string content;  // "" = no file there at all
        // A file that is there but has the wrong content gives 2; a path that cannot be read as a
        // file gives 1.
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"a preference file", before, 2, "line 1: not a Trilane progress file"},
        {"cut short", "trilane-progress 1\nprefs 400\ntrilane-prefs 1\n", 2, "cut short"},
        {"no file", "", 1, "no such file"},
    };
    for (const Case& c : cases) {
        // The case's index, taken from its address in the array, gives each case its own path:
        // import-0, import-1, import-2. The "no file" case depends on this, since a shared name
        // would find the file an earlier case wrote. The loop variable must stay a reference for
        // the subtraction to be valid.
        const std::string file = dir.File(std::string("import-") + std::to_string(&c - cases));
        if (!c.content.empty()) std::ofstream(file) << c.content;
        RunResult r = Transfer({"--import", file, "--prefs", store});
        EXPECT_EQ(r.exitCode, c.status) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(ReadFile(store), before) << c.name;
    }
    RunResult folder = Transfer({"--import", dir.path(), "--prefs", store});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.err.find("not a regular file"), std::string::npos) << folder.err;
    // Options that do not go together count as a usage error with status 2, whatever the named
    // file holds.
    RunResult bad = Transfer({"--import", store, "--seed", "3"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("'--seed' does not go with --export or --import"), std::string::npos) << bad.err;
    EXPECT_EQ(ReadFile(store), before);
}

TEST(ProgressTransfer, AnImportWaitsForTheGameUsingTheStoreToClose) {
    TempDir dir;
    const std::string store = dir.File("store.prefs"), file = dir.File("progress.txt");
    std::ofstream(store) << eng::PrefFile::kHeader << "\ni InGameCurrency 777\nend 1\n";
    // The export comes before the lock is taken, so the file is known to be good and the refusal
    // below can be put down to the lock alone.
    ASSERT_EQ(Transfer({"--export", file, "--prefs", store}).exitCode, 0);
    const std::string before = ReadFile(store);
    eng::PrefLock game;  // a game running on the store
    // If the lock were not held, the import would have nothing in its way and the checks below
    // would prove nothing.
    ASSERT_EQ(game.Take(store), eng::PrefLock::State::Held);
    RunResult r = Transfer({"--import", file, "--prefs", store});
    // The import does not block until the store is free: it ends with status 1, names the store in
    // use and writes nothing to it.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("a Trilane game is using " + store), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(store), before);
    game.Release();
    // The very same command now succeeds, which shows that the held lock was the only obstacle. It
    // has to be run again by the user once the game has closed.
    EXPECT_EQ(Transfer({"--import", file, "--prefs", store}).exitCode, 0);
}

}  // namespace
