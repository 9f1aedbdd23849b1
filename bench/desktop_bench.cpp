// The desktop game as a player starts it: time from launch to the first drawn frame (the whole
// `trilane --frames 1` command, window, renderer, fonts and scene included, so an upper bound),
// and the peak memory of a minute of autopilot play on "SceneRoad".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

Outcome RunGame(std::vector<std::string> args) {
    Outcome out;
    char dir[] = "/tmp/trilane-desktop-bench-XXXXXX";
    if (!mkdtemp(dir)) return out;
    std::string prefs = std::string(dir) + "/prefs", shot = std::string(dir) + "/shot.png";
    args.insert(args.begin(), TRILANE_BINARY);
    for (const char* a : {"--prefs", prefs.c_str(), "--screenshot", shot.c_str()}) args.push_back(a);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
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
        if (!o.ok) {
            state.SkipWithError("trilane failed");
            break;
        }
        state.SetIterationTime(o.seconds);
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
