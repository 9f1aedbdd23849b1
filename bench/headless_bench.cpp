// Frame time and peak memory of a headless run on "SceneRoad", with the autopilot playing:
// in process through the runner's own loop, and ten minutes through the whole `trilane --headless`
// command.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/side_by_side.h"
#include "content/content.h"
#include "engine/runtime/engine.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_runner.h"

extern char** environ;

namespace {

// The road, the map a new player runs on.
const std::string kScene = "SceneRoad";

double PeakRssMiB(const rusage& u) {
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}  // ru_maxrss is KiB

// Times this thread gave up the processor to wait (a lock, a condition, a read): what a frame
// that waits on another thread shows, however busy the machine is otherwise.
long ThreadWaits() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The run-scene frame as `trilane --headless --autopilot` runs it (the runner's own loop, with the
// ads link, the script player and the run meter), timed once the run has settled. CPU time next
// to wall time shows any waiting on another thread.
void BM_HeadlessRunSceneFrame(benchmark::State& state) {
    constexpr std::int64_t kSettle = 600, kFrames = 4200;  // 10 s to settle, then a minute
    headless::OptionsParse parsed = headless::ParseHeadlessOptions(
        {"--scene", kScene, "--frames", std::to_string(kFrames), "--autopilot"}, content::SceneOrder());
    if (!parsed.ok()) {
        state.SkipWithError(parsed.error.c_str());
        return;
    }
    std::vector<double> frameWall;
    double wall = 0, cpu = 0;
    long waits = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        headless::HeadlessRunner runner(parsed.options, {});
        auto last = std::chrono::steady_clock::now();
        auto spanStart = last;
        double cpuStart = 0;
        long waitsStart = 0;
        runner.afterFrame = [&](eng::Engine& e, std::int64_t frame) {
            auto now = std::chrono::steady_clock::now();
            if (frame == kSettle) {
                spanStart = now;
                cpuStart = ThreadCpuSeconds();
                waitsStart = ThreadWaits();
            } else if (frame > kSettle) {
                frameWall.push_back(std::chrono::duration<double>(now - last).count());
            }
            if (frame == kFrames) {
                wall += std::chrono::duration<double>(now - spanStart).count();
                cpu += ThreadCpuSeconds() - cpuStart;
                waits += ThreadWaits() - waitsStart;
                objects = e.objects().size();
            }
            last = now;
        };
        runner.Run(nullptr);
        state.SetIterationTime(std::chrono::duration<double>(last - spanStart).count() / (kFrames - kSettle));
    }
    const double frames = static_cast<double>(state.iterations() * (kFrames - kSettle));
    state.counters["median_wall_us"] = bench::Median(frameWall) * 1e6;
    state.counters["wall_us"] = wall / frames * 1e6;
    state.counters["cpu_us"] = cpu / frames * 1e6;
    state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
    state.counters["waits_per_frame"] = static_cast<double>(waits) / frames;
    state.counters["objects"] = static_cast<double>(objects);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_rss_MiB"] = PeakRssMiB(u);
    bench::Row row = bench::MakeRow(
        "headless run-scene frame with the autopilot, through the runner's own loop, after 10 s: its CPU "
        "time / its "
        "wall time (1 = it never waits)",
        wall > 0 ? cpu / wall : 0, "", 0.9, true);
    row.detail = bench::Number(wall / frames * 1e6) + " µs wall a frame for " +
                 bench::Number(cpu / frames * 1e6) + " µs CPU, " +
                 bench::Number(static_cast<double>(waits) / frames) + " waits a frame";
    bench::Report(row);
}
BENCHMARK(BM_HeadlessRunSceneFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// Ten minutes of game time through the binary with the autopilot, dump included, as
// `time trilane --headless --scene SceneRoad --frames 36000 --autopilot --dump FILE` measures it:
// the whole command's wall and CPU time, and its peak memory.
void BM_HeadlessCommandTenMinutes(benchmark::State& state) {
    const int frames = 60 * 600;
    char dir[] = "/tmp/trilane-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string prefs = std::string(dir) + "/prefs", dump = std::string(dir) + "/dump.json";
    std::vector<std::string> args{
        TRILANE_BINARY, "--headless", "--scene", kScene,   "--frames", std::to_string(frames),
        "--autopilot",  "--prefs",    prefs,     "--dump", dump};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    double peak = 0;
    std::vector<double> walls, cpus;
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
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        walls.push_back(wall);
        cpus.push_back(static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                       static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6);
        peak = std::max(peak, PeakRssMiB(u));
    }
    posix_spawn_file_actions_destroy(&actions);
    unlink(prefs.c_str());
    unlink(dump.c_str());
    unlink((std::string(dir) + "/prefs.lock").c_str());
    rmdir(dir);
    if (walls.empty()) return;
    std::vector<double> sortedWalls = walls;
    std::sort(sortedWalls.begin(), sortedWalls.end());
    const double wall = bench::Median(walls), cpu = bench::Median(cpus);
    state.counters["wall_s"] = wall;
    state.counters["cpu_s"] = cpu;
    state.counters["peak_rss_MiB"] = peak;
    bench::Row time = bench::MakeRow(
        "ten minutes of game time, headless, autopilot: the whole command (trilane --headless --scene " +
            kScene + " --frames 36000 --autopilot --dump FILE)",
        wall, "s", 3);
    time.detail = bench::Number(cpu) + " s CPU; the median of " + std::to_string(walls.size()) + " runs, " +
                  bench::Number(sortedWalls.front()) + "–" + bench::Number(sortedWalls.back()) + " s";
    bench::Report(time);
    bench::Report(bench::MakeRow("peak memory of that command", peak, "MiB", 30));
}
BENCHMARK(BM_HeadlessCommandTenMinutes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
