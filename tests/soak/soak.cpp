// trilane_soak: the autopilot plays a long run on each map with two seeds, each in its own
// process, and the soak fails on a crash of the program, a crash of the runner, an error line,
// or a peak of memory or of live objects in the last stretch of the run above the first one.
// Beside them, a player's round of the screens again and again, as the headless command runs it
// without a dump (nothing kept for one): the shop's tabs, an upgrade, a coin ad watched and
// collected, Play, a run started, paused and ended, back to the menu; it fails on a crash, on a
// script line naming what does not exist, or on the heap in use or live objects growing from the
// first stretch of rounds to the last.
//   trilane_soak [--minutes N]     game minutes per run (default 60); rounds: 20 a minute
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/input_script.h"

namespace {

// ---- Values at the top ----
constexpr int kDefaultMinutes = 60;
constexpr double kFrameTime = 1.0 / 60;    // the game's own frame rate
constexpr int kWindowMinutes = 10;         // the first and the last stretch compared
constexpr std::int64_t kSampleEvery = 60;  // frames: once a game second is fine enough for peaks
// The allocator keeps freed pages as it sees fit; growth below this is its noise, not a leak
// (a leak of one object a second over 50 minutes is far above it).
constexpr long kRssSlackKb = 1024;
const char* const kMaps[] = {"SceneRoad", "SceneTrain"};
const std::uint64_t kSeeds[] = {1, 2};

struct Window {
    long peakRssKb = 0;
    std::size_t peakObjects = 0;
    long peakHeapKb = 0;  // the rounds: what the heap holds in use, every arena together
};

// Resident memory also keeps what the allocator got back and has not given up (a busy stretch's
// high water); the bytes in use are what a leak grows.
long HeapInUseKb() {
    struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}
constexpr long kHeapSlackKb = 128;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::size_t LiveObjects(eng::Engine& engine) {
    return static_cast<std::size_t>(std::count_if(engine.objects().begin(), engine.objects().end(),
                                                  [](const eng::GameObject* g) { return g->IsAlive(); }));
}

// One run in this process; returns its exit status after printing its one line.
int Soak(const std::string& map, std::uint64_t seed, int minutes, const std::string& prefsPath) {
    const std::int64_t frames = static_cast<std::int64_t>(minutes * 60 / kFrameTime + 0.5);
    const int window = std::min(kWindowMinutes, std::max(1, minutes / 3));
    const std::int64_t windowFrames = static_cast<std::int64_t>(window * 60 / kFrameTime + 0.5);

    headless::OptionsParse parsed =
        headless::ParseHeadlessOptions({"--scene", map, "--frames", std::to_string(frames), "--seed",
                                        std::to_string(seed), "--prefs", prefsPath, "--autopilot"},
                                       content::SceneOrder());
    if (!parsed.ok()) {
        std::printf("%s seed %llu: %s\n", map.c_str(), static_cast<unsigned long long>(seed),
                    parsed.error.c_str());
        return 2;
    }
    headless::HeadlessRunner runner(parsed.options, {});
    Window first, last;
    std::string failure;
    runner.afterFrame = [&](eng::Engine& engine, std::int64_t frame) {
        for (const eng::LogEntry& line : engine.log().entries())
            if (line.level == eng::LogLevel::Error && failure.empty())
                failure = "error line on frame " + std::to_string(line.frame) + ": " + line.text;
        for (const eng::StartedSound& s : engine.audio().started())
            if (s.name == "GameOver" && failure.empty())
                failure = "the runner crashed on frame " + std::to_string(s.frame);
        // Read, then let go: the soak measures the game, not the headless record.
        engine.log().Clear();
        engine.audio().ClearStarted();
        if (frame % kSampleEvery != 0) return;
        Window* w = frame <= windowFrames ? &first : frame > frames - windowFrames ? &last : nullptr;
        if (!w) return;
        w->peakRssKb = std::max(w->peakRssKb, ResidentKb());
        w->peakObjects = std::max(w->peakObjects, LiveObjects(engine));
    };
    runner.Run(nullptr);

    if (failure.empty() && last.peakRssKb > first.peakRssKb + kRssSlackKb)
        failure = "peak memory grew from " + std::to_string(first.peakRssKb) + " KB to " +
                  std::to_string(last.peakRssKb) + " KB";
    if (failure.empty() && last.peakObjects > first.peakObjects)
        failure = "peak live objects grew from " + std::to_string(first.peakObjects) + " to " +
                  std::to_string(last.peakObjects);
    std::printf(
        "%-10s seed %llu: %d min, distance %.0f; first/last %d min: peak memory %ld/%ld KB, "
        "peak objects %zu/%zu: %s\n",
        map.c_str(), static_cast<unsigned long long>(seed), minutes, runner.stats().distance, window,
        first.peakRssKb, last.peakRssKb, first.peakObjects, last.peakObjects,
        failure.empty() ? "ok" : ("FAILED, " + failure).c_str());
    std::fflush(stdout);
    return failure.empty() ? 0 : 1;
}

// One round of the screens, frame numbers from its start (60 a second); ads take 1 s.
constexpr std::int64_t kRoundFrames = 180 + 240;
const char* const kRound[] = {
    "0 click Canvas/Shop",
    "10 click Canvas/StorePanel/UpgradeTab",
    "15 click Canvas/StorePanel/UpgradePage/Magnet/Upgrade",
    "20 click Canvas/StorePanel/StoreTab",
    "25 click Canvas/StorePanel/StorePage/CoinAd/Watch",
    "140 click Canvas/RewardPanelOfGems/Box/Collect",
    "150 click Canvas/StorePanel/Close",
    "160 click Canvas/Play",
    "260 tap",
    "320 click Canvas/InGameStuff/PauseButton",
    "330 click Canvas/PausePanel/EndRun",
    "400 click Canvas/GameOverPanel/Menu",
};

int SoakRounds(int rounds, const std::string& prefsPath) {
    std::string text;
    for (int r = 0; r < rounds; ++r) {
        for (const char* line : kRound) {
            std::int64_t at = std::atoll(line);
            text += std::to_string(1 + r * kRoundFrames + at) + std::strchr(line, ' ') + "\n";
        }
    }
    headless::ScriptParse script = headless::InputScript::Parse(text, "rounds");
    const std::int64_t frames = rounds * kRoundFrames;
    headless::OptionsParse parsed = headless::ParseHeadlessOptions(
        {"--scene", "Menu", "--frames", std::to_string(frames), "--prefs", prefsPath, "--pref",
         "InGameCurrency=int:100000", "--ad-length", "1", "--ad-latency", "0.1"},
        content::SceneOrder());
    if (!parsed.ok() || !script.ok()) {
        std::printf("rounds: %s%s\n", parsed.error.c_str(), script.error.c_str());
        return 2;
    }
    headless::HeadlessRunner runner(parsed.options, script.events, "rounds");
    runner.keepRecords = false;  // as `trilane --headless` without --dump
    const std::int64_t windowFrames = std::max<std::int64_t>(1, rounds / 5) * kRoundFrames;
    Window first, last;
    runner.afterFrame = [&](eng::Engine& engine, std::int64_t frame) {
        // At the same moment of each round: the menu, just back from the run.
        if (frame % kRoundFrames != kRoundFrames - 1) return;
        Window* w = frame <= windowFrames ? &first : frame > frames - windowFrames ? &last : nullptr;
        if (!w) return;
        w->peakRssKb = std::max(w->peakRssKb, ResidentKb());
        w->peakHeapKb = std::max(w->peakHeapKb, HeapInUseKb());
        w->peakObjects = std::max(w->peakObjects, LiveObjects(engine));
    };
    const int status = runner.Run(nullptr);
    std::string failure;
    if (status != 0) failure = "the run ended with status " + std::to_string(status);
    if (failure.empty() && last.peakHeapKb > first.peakHeapKb + kHeapSlackKb)
        failure = "the heap in use grew from " + std::to_string(first.peakHeapKb) + " KB to " +
                  std::to_string(last.peakHeapKb) + " KB";
    if (failure.empty() && last.peakObjects > first.peakObjects)
        failure = "peak live objects grew from " + std::to_string(first.peakObjects) + " to " +
                  std::to_string(last.peakObjects);
    std::printf(
        "rounds    : %d of the menu, the shop, an ad and a run; first/last fifth: heap in use "
        "%ld/%ld KB (resident %ld/%ld KB), peak objects %zu/%zu: %s\n",
        rounds, first.peakHeapKb, last.peakHeapKb, first.peakRssKb, last.peakRssKb, first.peakObjects,
        last.peakObjects, failure.empty() ? "ok" : ("FAILED, " + failure).c_str());
    std::fflush(stdout);
    return failure.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int minutes = kDefaultMinutes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc) {
            minutes = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: trilane_soak [--minutes N]\n");
            return 2;
        }
    }
    if (minutes < 1) {
        std::fprintf(stderr, "trilane_soak: --minutes needs a whole number of minutes, 1 or more\n");
        return 2;
    }
    char folder[] = "/tmp/trilane-soak-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("trilane_soak: mkdtemp");
        return 1;
    }

    // Every run in its own process, all at once: a crash is that run's, and memory is its own.
    std::vector<std::pair<pid_t, std::string>> children;
    for (const char* map : kMaps) {
        for (std::uint64_t seed : kSeeds) {
            std::string name = std::string(map) + " seed " + std::to_string(seed);
            std::string prefs = std::string(folder) + "/" + map + "-" + std::to_string(seed);
            pid_t pid = fork();
            if (pid == 0) _exit(Soak(map, seed, minutes, prefs));
            if (pid < 0) {
                std::perror("trilane_soak: fork");
                return 1;
            }
            children.emplace_back(pid, name);
        }
    }
    {
        const std::string prefs = std::string(folder) + "/rounds";
        pid_t pid = fork();
        if (pid == 0) _exit(SoakRounds(minutes * 20, prefs));
        if (pid < 0) {
            std::perror("trilane_soak: fork");
            return 1;
        }
        children.emplace_back(pid, "rounds");
    }
    int failed = 0;
    for (auto& [pid, name] : children) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
        }
        if (WIFSIGNALED(status)) {
            std::printf("%s: the program died of signal %d (%s)\n", name.c_str(), WTERMSIG(status),
                        strsignal(WTERMSIG(status)));
            ++failed;
        } else if (WEXITSTATUS(status) != 0) {
            ++failed;
        }
    }
    std::string rm = std::string("rm -rf ") + folder;
    if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "trilane_soak: could not remove %s\n", folder);
    std::printf("soak: %zu runs, %d failed\n", children.size(), failed);
    return failed ? 1 : 0;
}
