// The desktop game as a player starts it: time from launch to the first drawn frame (window,
// renderer, fonts, sounds and scene included; the game logs it), the peak memory of ten
// seconds of autopilot play on "SceneRoad", and the heap allocations of its frames.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_row.h"

#ifndef TRILANE_NO_DESKTOP
#include "apps/alloc_count_support.h"
#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/runtime/engine.h"
#include "game/ads/ad_network_link.h"
#include "platform/glfw/desktop_app.h"
#endif

// Two ways of measuring the game share this code. The start-up and memory benchmarks launch the
// built binary as a child process through RunGame, which times it, collects its resource usage and
// reads its stderr log for the first-frame figure. The allocation benchmark instead drives an
// engine and a desktop app inside this process, so that a counter can see their heap use. Each one
// first checks for a display, and sets the audio driver variable before anything starts.
extern char** environ;

namespace {

// The defaults describe a run that never started; firstFrameMs stays at -1 when the log has no
// matching line, which tells it apart from a real time.
struct Outcome {
    bool ok = false;
    double seconds = 0;        // the whole command
    double firstFrameMs = -1;  // from the game's own log line
    double peakMiB = 0;
};

// Takes args by value because it adds the binary and its own options to them. Blocks until the
// child exits, and reports failure through ok rather than an exception.
Outcome RunGame(std::vector<std::string> args) {
    Outcome out;
    char dir[] = "/tmp/trilane-desktop-bench-XXXXXX";
    if (!mkdtemp(dir)) return out;
    std::string prefs = std::string(dir) + "/prefs", shot = std::string(dir) + "/shot.png",
                log = std::string(dir) + "/stderr";
    args.insert(args.begin(), TRILANE_BINARY);
    // --verbose: the "first frame drawn" line is an info line, echoed only then.
    for (const char* a : {"--prefs", prefs.c_str(), "--screenshot", shot.c_str(), "--verbose"})
        args.push_back(a);
    // These pointers lead into the strings of args, so args must be complete by now: a later
    // insertion could move the strings and leave argv dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Descriptor 2 goes to a file, not a pipe, so the child can't stall on a full pipe while the
    // parent waits for it.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Taken before the spawn, so creating and loading the process counts towards seconds.
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage u{};
        // wait4 gives the usage of this child alone; RUSAGE_CHILDREN would give the largest peak
        // of all children waited for so far.
        wait4(pid, &status, 0, &u);
        out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Linux reports ru_maxrss in KiB, so 122880 becomes 120 MiB.
        out.peakMiB = static_cast<double>(u.ru_maxrss) / 1024.0;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (std::FILE* f = std::fopen(log.c_str(), "r")) {
        char line[512];
        // The 18 skips the searched text, trailing space included: "first frame drawn 212.5"
        // yields 212.5. If several lines match, the last one wins.
        while (std::fgets(line, sizeof line, f))
            if (const char* at = std::strstr(line, "first frame drawn "))
                out.firstFrameMs = std::atof(at + 18);
        std::fclose(f);
    }
    unlink(log.c_str());
    unlink(prefs.c_str());
    unlink(shot.c_str());
    rmdir(dir);
    return out;
}

// On false the benchmark is already marked as skipped, so the caller must return at once.
bool HaveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("no display (run through scripts/with-display.sh)");
    return false;
}

void BM_DesktopStartToFirstFrame(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    // Selects OpenAL Soft's null output, so no sound device is needed; the child inherits it
    // through environ.
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::vector<double> firsts;
    for (auto _ : state) {
        Outcome o = RunGame({"--scene", "Menu", "--frames", "1"});
        if (!o.ok || o.firstFrameMs < 0) {
            state.SkipWithError("trilane failed or did not report its first frame");
            return;
        }
        // Manual time is in seconds, hence the division; the logged figure replaces the library's
        // own timing, which would include shutdown.
        state.SetIterationTime(o.firstFrameMs / 1000.0);
        state.counters["whole_command_ms"] = o.seconds * 1000.0;
        firsts.push_back(o.firstFrameMs);
    }
    // Sorting serves both the median and the range in the detail: with five starts, index 5 / 2 =
    // 2 is the third fastest.
    std::sort(firsts.begin(), firsts.end());
    bench::Row row = bench::MakeRow("desktop start-up to the first drawn frame (the game logs it), the menu",
                                    firsts[firsts.size() / 2], "ms", 300);
    row.detail = "the median of " + std::to_string(firsts.size()) + " starts, " +
                 bench::Number(firsts.front()) + "–" + bench::Number(firsts.back()) + " ms";
    bench::Report(row);
}
BENCHMARK(BM_DesktopStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DesktopPeakMemory(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    setenv("ALSOFT_DRIVERS", "null", 1);
    double peak = 0;
    for (auto _ : state) {
        // 600 frames at 60 a second make the ten seconds named in the row.
        Outcome o = RunGame({"--scene", "SceneRoad", "--autopilot", "--frames", "600"});
        if (!o.ok) {
            state.SkipWithError("trilane failed");
            break;
        }
        peak = std::max(peak, o.peakMiB);
    }
    state.counters["peak_rss_MiB"] = peak;
    bench::Report(bench::MakeRow("peak memory of the desktop game, 10 s of autopilot play on \"SceneRoad\"",
                                 peak, "MiB", 120));
}
BENCHMARK(BM_DesktopPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifndef TRILANE_NO_DESKTOP
// Heap allocations of a desktop frame, on the main thread, with the autopilot on "SceneRoad": the
// game, the renderer and its text, all in this process (the window hidden, a phone's screen).
void BM_DesktopFrameAllocations(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    // ---- Values at the top ----
    constexpr int kSettle = 1200;  // 20 s: the run has started, the track streams, labels are made
    constexpr int kFrames = 1800;  // then half a minute counted
    constexpr double kTarget = 5;
    setenv("ALSOFT_DRIVERS", "null", 1);
    for (auto _ : state) {
        auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        content::RegisterScenes(*engine);
        eng::ads::AdNetwork::Reset();
        game::AdNetworkLink::Attach(*engine);
        platform::DesktopOptions options;
        options.window.visible = false;
        // With vsync on, each frame could wait for the screen, and the 3000 frames would take
        // about 50 s at 60 Hz.
        options.window.vsync = false;
        options.renderWidth = 1080;
        options.renderHeight = 1920;
        options.audio = false;
        platform::DesktopApp app;
        std::string error;
        if (!app.Open(*engine, options, &error)) {
            state.SkipWithError(("no window: " + error).c_str());
            break;
        }
        content::Autopilot autopilot;
        eng::Engine* e = engine.get();
        // The hook holds references to autopilot and e, locals of this loop body, so no frame may
        // run once the body ends.
        engine->frameStartHooks.push_back([&] { autopilot.Play(*e); });
        engine->LoadSceneNow("SceneRoad");
        for (int f = 0; f < kSettle; ++f) app.Frame(1.0 / 60);
        std::uint64_t n = 0;
        {
            // Created only after the settling frames, and read before Close, so neither loading
            // nor teardown enters the count.
            alloc_count::Counter counter;
            for (int f = 0; f < kFrames; ++f) app.Frame(1.0 / 60);
            n = counter.count();
        }
        app.Close();
        eng::ads::AdNetwork::Reset();
        const double perFrame = static_cast<double>(n) / kFrames;
        state.counters["allocations_per_frame"] = perFrame;
        bench::Report(
            bench::MakeRow("heap allocations per desktop frame on the main thread, \"SceneRoad\" with the "
                           "autopilot at 1080x1920, half a minute after 20 s",
                           perFrame, "", kTarget));
    }
}
BENCHMARK(BM_DesktopFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

}  // namespace
