// What survives a process that dies: killed at any moment, or stopped by SIGINT/SIGTERM.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/prefs_support.h"

namespace eng {
namespace {

using prefs_test::TempDir;

constexpr int kPadding = 200;

std::string PaddingValue(int i) {
    return std::string(200, static_cast<char>('a' + i % 26));
}

// Writes forever, n first and n2 = 2n last, so any moment's file holds n2 = 2n or 2(n-1).
[[noreturn]] void WriteUntilKilled(const std::string& path) {
    PrefStore store(path);
    int n = store.GetInt("n");
    for (;;) {
        ++n;
        store.SetInt("n", n);
        store.SetString("s", "v" + std::to_string(n));
        store.SetInt("n2", 2 * n);
        // Keep the disk busy so the kills land in the middle of writes too.
        store.Flush();
    }
}

TEST(PrefsCrash, KillNineAtAnyMomentLeavesACompleteFile) {
    TempDir dir;
    std::string path = dir.File("prefs");
    {
        PrefStore seed(path);
        seed.SetInt("n", 0);
        seed.SetInt("n2", 0);
        seed.SetString("s", "v0");
        // A file of some size, so a write takes long enough to be interrupted.
        for (int i = 0; i < kPadding; ++i) seed.SetString("p" + std::to_string(i), PaddingValue(i));
    }

    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> delayMs(5, 60);
    int lastN = 0;
    for (int iteration = 0; iteration < 30; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        pid_t child = prefs_test::ForkChild([&] { WriteUntilKilled(path); });
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::kill(child, SIGKILL);
        int status = prefs_test::WaitForChild(child, std::chrono::seconds(10));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        PrefFileContents file = PrefFile::Read(path);
        ASSERT_TRUE(file.problems.empty())
            << "line " << file.problems[0].line << ": " << file.problems[0].what;
        std::map<std::string, PrefValue> values(file.entries.begin(), file.entries.end());
        ASSERT_EQ(values.size(), kPadding + 3u);
        int n = std::get<int>(values.at("n"));
        int n2 = std::get<int>(values.at("n2"));
        const std::string& s = std::get<std::string>(values.at("s"));
        EXPECT_GE(n, lastN) << "a newer file was replaced by an older one";
        EXPECT_TRUE(n2 == 2 * n || n2 == 2 * (n - 1)) << n << " " << n2;
        EXPECT_TRUE(s == "v" + std::to_string(n) || s == "v" + std::to_string(n - 1)) << n << " " << s;
        for (int i = 0; i < kPadding; ++i) {
            ASSERT_EQ(std::get<std::string>(values.at("p" + std::to_string(i))), PaddingValue(i));
        }
        lastN = n;
    }
    EXPECT_GT(lastN, 0) << "the children never got a write to disk";

    // No child ever found a damaged file, and the next start sweeps the dead writers' temporaries.
    { PrefStore next(path); }
    EXPECT_EQ(dir.List(), std::vector<std::string>{"prefs"});
}

TEST(PrefsCrash, TerminationSignalsFlushBeforeDying) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(::strsignal(sig));
        TempDir dir;
        std::string path = dir.File("prefs");
        pid_t child = prefs_test::ForkChild([&] {
            PrefStore store(path);
            InstallPrefsSignalFlush(&store);
            store.SetInt("before", 1);
            store.Flush();
            // Without the handler the process would die long before the writer's next batch.
            store.SetInt("final", 7);
            store.SetString("MapName", "SceneTrain");
            ::kill(::getpid(), sig);
            for (;;) ::pause();
        });
        ASSERT_GT(child, 0);
        int status = prefs_test::WaitForChild(child, std::chrono::seconds(10));
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), sig);

        PrefFileContents file = PrefFile::Read(path);
        EXPECT_TRUE(file.problems.empty());
        std::map<std::string, PrefValue> values(file.entries.begin(), file.entries.end());
        EXPECT_EQ(values, (std::map<std::string, PrefValue>{
                              {"before", 1}, {"final", 7}, {"MapName", std::string("SceneTrain")}}));
    }
}

}  // namespace
}  // namespace eng
