// Frame time and peak memory of a headless run of the first run scene, with the autopilot playing:
// in process (one frame per iteration), and the whole `trilane --headless` command.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "engine/core/engine.h"

extern char** environ;

namespace {

std::string FirstRunScene() {
    for (const std::string& s : content::SceneOrder())
        if (content::IsRunScene(s)) return s;
    return content::SceneOrder().front();
}

double PeakRssMiB(const rusage& u) {
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}  // ru_maxrss is KiB

void BM_HeadlessRunSceneFrame(benchmark::State& state) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    content::RegisterScenes(engine);
    engine.LoadSceneNow(FirstRunScene());
    content::Autopilot autopilot;
    for (auto _ : state) {
        autopilot.Play(engine);
        engine.Frame(1.0 / 60);
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_rss_MiB"] = PeakRssMiB(u);
    state.counters["objects"] = static_cast<double>(engine.objects().size());
}
BENCHMARK(BM_HeadlessRunSceneFrame)->Unit(benchmark::kMicrosecond);

// Ten seconds of game time through the binary, dump included; its own peak memory.
void BM_HeadlessCommand600Frames(benchmark::State& state) {
    const int frames = 600;
    char dir[] = "/tmp/trilane-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string prefs = std::string(dir) + "/prefs", dump = std::string(dir) + "/dump.json";
    std::vector<std::string> args{
        TRILANE_BINARY, "--headless", "--scene", FirstRunScene(), "--frames", std::to_string(frames),
        "--autopilot",  "--prefs",    prefs,     "--dump",        dump};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start trilane");
            break;
        }
        int status = 0;
        rusage u{};
        wait4(pid, &status, 0, &u);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("trilane failed");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, PeakRssMiB(u));
    }
    posix_spawn_file_actions_destroy(&actions);
    unlink(prefs.c_str());
    unlink(dump.c_str());
    rmdir(dir);
    state.counters["peak_rss_MiB"] = peak;
    if (state.iterations() > 0)
        state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(state.iterations() * frames);
}
BENCHMARK(BM_HeadlessCommand600Frames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
