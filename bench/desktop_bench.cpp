// The desktop game as a player starts it: time from launch to the first drawn frame (window,
// renderer, fonts, sounds and scene included; the game logs it), and the peak memory of ten
// seconds of autopilot play on "SceneRoad".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    bool ok = false;
    double seconds = 0;        // the whole command
    double firstFrameMs = -1;  // from the game's own log line
    double peakMiB = 0;
};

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
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage u{};
        wait4(pid, &status, 0, &u);
        out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        out.peakMiB = static_cast<double>(u.ru_maxrss) / 1024.0;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (std::FILE* f = std::fopen(log.c_str(), "r")) {
        char line[512];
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

bool HaveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("no display (run through scripts/with-display.sh)");
    return false;
}

void BM_DesktopStartToFirstFrame(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    setenv("ALSOFT_DRIVERS", "null", 1);
    for (auto _ : state) {
        Outcome o = RunGame({"--scene", "Menu", "--frames", "1"});
        if (!o.ok || o.firstFrameMs < 0) {
            state.SkipWithError("trilane failed or did not report its first frame");
            break;
        }
        state.SetIterationTime(o.firstFrameMs / 1000.0);
        state.counters["whole_command_ms"] = o.seconds * 1000.0;
    }
}
BENCHMARK(BM_DesktopStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DesktopPeakMemory(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    setenv("ALSOFT_DRIVERS", "null", 1);
    double peak = 0;
    for (auto _ : state) {
        Outcome o = RunGame({"--scene", "SceneRoad", "--autopilot", "--frames", "600"});
        if (!o.ok) {
            state.SkipWithError("trilane failed");
            break;
        }
        peak = std::max(peak, o.peakMiB);
    }
    state.counters["peak_rss_MiB"] = peak;
}
BENCHMARK(BM_DesktopPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
