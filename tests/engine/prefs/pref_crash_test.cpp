// What survives a process that dies: killed at any moment, or stopped by SIGINT/SIGTERM.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Writes forever, n first and n2 = 2n last, so any moment's file holds n2 = 2n or 2(n-1). After
// every write that reached the disk it says so with a byte on `written` (never blocking: a full
// pipe only means the parent has heard enough).
[[noreturn]] void WriteUntilKilled(const std::string& path, int written) {
    PrefStore store(path);
    int n = store.GetInt("n");
    for (;;) {
        ++n;
        store.SetInt("n", n);
        store.SetString("s", "v" + std::to_string(n));
        store.SetInt("n2", 2 * n);
        // Keep the disk busy so the kills land in the middle of writes too.
        store.Flush();
        char byte = 'w';
        [[maybe_unused]] ssize_t ignored = ::write(written, &byte, 1);
    }
}

// Reads `count` bytes from fd, waiting for each at most `deadline` in all; false if they never came.
bool ReadBytesBefore(int fd, int count, std::chrono::steady_clock::time_point deadline) {
    while (count > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[64];
        ssize_t got = ::read(fd, buf, std::min<size_t>(sizeof buf, static_cast<size_t>(count)));
        if (got <= 0) return false;  // the child died on its own
        count -= static_cast<int>(got);
    }
    return true;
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

    // Each child is killed at a random moment after it has proven a first write: after a random
    // number of completed writes, then a random fraction of a write's time more, so the kill
    // lands before, inside and after the next write's rename.
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> writesBeforeKill(1, 6);
    std::uniform_int_distribution<int> extraMicros(0, 3000);
    int lastN = 0;
    for (int iteration = 0; iteration < 30; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        ::fcntl(written[1], F_SETFL, O_NONBLOCK);
        pid_t child = prefs_test::ForkChild([&] {
            ::close(written[0]);
            WriteUntilKilled(path, written[1]);
        });
        ASSERT_GT(child, 0);
        ::close(written[1]);
        // A generous safety net only: a loaded sanitizer build on two busy cores is slow.
        bool wrote = ReadBytesBefore(written[0], writesBeforeKill(rng),
                                     std::chrono::steady_clock::now() + std::chrono::seconds(120));
        std::this_thread::sleep_for(std::chrono::microseconds(extraMicros(rng)));
        ::kill(child, SIGKILL);
        ::close(written[0]);
        ASSERT_TRUE(wrote) << "the child never reported a write to disk";
        int status = prefs_test::WaitForChild(child, std::chrono::seconds(60));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        PrefFileContents file = PrefFile::Read(path);
        ASSERT_TRUE(file.problems.empty())
            << "line " << file.problems[0].line << ": " << file.problems[0].what;
        std::map<std::string, PrefValue> values(file.entries.begin(), file.entries.end());
        ASSERT_EQ(values.size(), kPadding + 3u);
        int n = std::get<int>(values.at("n"));
        int n2 = std::get<int>(values.at("n2"));
        const std::string& s = std::get<std::string>(values.at("s"));
        // The child reported at least one write of n > lastN, and a file on disk never goes back.
        EXPECT_GT(n, lastN) << "a newer file was replaced by an older one";
        EXPECT_TRUE(n2 == 2 * n || n2 == 2 * (n - 1)) << n << " " << n2;
        EXPECT_TRUE(s == "v" + std::to_string(n) || s == "v" + std::to_string(n - 1)) << n << " " << s;
        for (int i = 0; i < kPadding; ++i) {
            ASSERT_EQ(std::get<std::string>(values.at("p" + std::to_string(i))), PaddingValue(i));
        }
        lastN = n;
    }

    // No child ever found a damaged file, and the next start sweeps the dead writers' temporaries.
    { PrefStore next(path); }
    EXPECT_EQ(dir.List(), std::vector<std::string>{"prefs"});
}

TEST(PrefsCrash, TerminationSignalsFlushBeforeDying) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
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
        int status = prefs_test::WaitForChild(child, std::chrono::seconds(60));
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
