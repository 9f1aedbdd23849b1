// Two games started on one store: the first keeps it; the second says so in its log and on the
// screen, plays from memory, and leaves the first one's file as the first one wrote it.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/prefs/pref_file.h"
#include "tests/support/run_support.h"

namespace {

using testsupport::RunResult;
using testsupport::RunTrilane;
using testsupport::TempDir;

// The process id the holder wrote into the lock file, once it is there (0 after the deadline).
long WaitForHolder(const std::string& lockPath) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(lockPath);
        long pid = 0;
        if (in >> pid && pid > 0) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}

TEST(TwoGamesOneStore, TheSecondRunsFromMemoryAndNeverOverwritesTheFirst) {
    TempDir dir;
    std::string prefs = dir.File("prefs");
    RunResult first;
    // The first plays until it is told to stop; its SIGTERM flushes what it had.
    std::thread firstRun([&] {
        first = RunTrilane({"--scene", "SceneRoad", "--autopilot", "--frames", "100000000", "--prefs", prefs,
                            "--pref", "HeadStartNum=int:4"});
    });
    long holder = WaitForHolder(prefs + ".lock");
    ASSERT_GT(holder, 0) << "the first game never took the store";

    RunResult second = RunTrilane({"--scene", "SceneRoad", "--frames", "30", "--prefs", prefs, "--pref",
                                   "ScoreBoosterNum=int:46", "--pref", "HeadStartNum=int:0"});
    ::kill(static_cast<pid_t>(holder), SIGTERM);
    firstRun.join();

    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(second.LogContains("prefs: " + prefs + " is in use by another Trilane (process " +
                                   std::to_string(holder) + " holds " + prefs +
                                   ".lock); progress is kept in memory only and will not be saved"))
        << second.dumpText.substr(0, 2000);
    const testsupport::Json* text = second.Object("Canvas/SaveNotice/Strip/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ((*text)["text"].AsString(), "Progress is not being saved: another Trilane is using it");
    ASSERT_TRUE(second.dump);
    EXPECT_EQ((*second.dump)["prefs"]["ints"]["ScoreBoosterNum"].AsInt(), 46) << "it plays from memory";

    EXPECT_EQ(first.exitCode, 128 + SIGTERM) << first.err;
    eng::PrefFileContents file = eng::PrefFile::Read(prefs);
    ASSERT_TRUE(file.problems.empty());
    EXPECT_EQ(file.entries.at("HeadStartNum"), eng::PrefValue(4));
    EXPECT_EQ(file.entries.count("ScoreBoosterNum"), 0u) << "the second game wrote over the first";
}

}  // namespace
