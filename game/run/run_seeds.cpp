/*
 * Decides the seed of each run and hands it to the engine's random source. The Arm calls only
 * record what to play next; BeginRun turns that into a seed, with daily ahead of race and race
 * ahead of the ordinary sequence. The choice then holds for further runs until LeaveRuns clears
 * it. All of it is static, so Save and Restore can swap the whole session state.
 */
#include "game/run/run_seeds.h"

#include <chrono>
#include <ctime>
#include <random>

#include "engine/runtime/engine.h"

namespace game {

namespace {

// splitmix64's finaliser: neighbouring inputs give unrelated outputs.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Keeps the interstitial's draws apart from the base seed's own stream.
constexpr std::uint64_t kChanceSalt = 0xC0FFEE5EEDull;
constexpr std::uint64_t kDailySalt = 0xDA11DA11ull;

}  // namespace

std::uint64_t RunSeeds::base_ = 1, RunSeeds::runSeed_ = 1;
std::int64_t RunSeeds::runsBegun_ = 0;
bool RunSeeds::armed_ = false, RunSeeds::daily_ = false, RunSeeds::racing_ = false;
std::uint64_t RunSeeds::raceSeed_ = 0;
std::string RunSeeds::today_, RunSeeds::dailyDate_;
// The same seed SetBase(1) gives, so a process that never sets a base draws the same chances as
// one that was reset.
eng::RandomSource RunSeeds::chance_{Mix(1 ^ kChanceSalt)};

void RunSeeds::SetBase(std::uint64_t seed) {
    base_ = seed;
    chance_.Seed(Mix(seed ^ kChanceSalt));
}

std::uint64_t RunSeeds::base() {
    return base_;
}

std::uint64_t RunSeeds::FreshBase() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return Mix((static_cast<std::uint64_t>(device()) << 32) ^ device() ^ now);
}

std::string RunSeeds::Today() {
    if (!today_.empty()) return today_;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    // Ten characters and the terminator for a four-digit year, which fits the 16 bytes.
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

void RunSeeds::SetToday(const std::string& yyyyMmDd) {
    today_ = yyyyMmDd;
}

std::uint64_t RunSeeds::DailySeed(const std::string& date) {
    std::uint64_t h = kDailySalt;
    // Each step mixes in the previous result, so the order of the characters matters as well as
    // their values.
    for (unsigned char c : date) h = Mix(h ^ c);
    return h;
}

const char* RunSeeds::DailyScene(const std::string& date) {
    return (Mix(DailySeed(date)) & 1) ? "SceneTrain" : "SceneRoad";
}

void RunSeeds::ArmDaily() {
    armed_ = true;
    racing_ = false;
    // The date is fixed here, so playing again after UTC midnight keeps the track of the day that
    // was armed.
    dailyDate_ = Today();
}

void RunSeeds::ArmRace(std::uint64_t seed) {
    // BeginRun looks at daily before racing, so a daily flag left set would hide the race.
    armed_ = daily_ = false;
    racing_ = true;
    raceSeed_ = seed;
}

std::uint64_t RunSeeds::BeginRun() {
    if (armed_) {
        daily_ = true;  // stays for Play again, until the menu
    }
    if (daily_) {
        runSeed_ = DailySeed(dailyDate_);
    } else if (racing_) {
        runSeed_ = raceSeed_;
    } else {
        // With base 1, the first run plays seed 1 and the second Mix(2). Daily and race runs
        // advance the count too, so an ordinary run after one of them starts from a mixed seed.
        runSeed_ = runsBegun_ == 0 ? base_ : Mix(base_ + static_cast<std::uint64_t>(runsBegun_));
    }
    ++runsBegun_;
    if (eng::Engine::HasCurrent()) eng::Engine::Current().random().Seed(runSeed_);
    return runSeed_;
}

void RunSeeds::LeaveRuns() {
    armed_ = daily_ = racing_ = false;
}

RunSeeds::State RunSeeds::Save() {
    // Positional: the values must stay in the order State declares its fields, where racing and
    // raceSeed come last.
    return {base_, runSeed_, runsBegun_, armed_, daily_, today_, dailyDate_, chance_, racing_, raceSeed_};
}

void RunSeeds::Restore(const State& s) {
    base_ = s.base;
    runSeed_ = s.runSeed;
    runsBegun_ = s.runsBegun;
    armed_ = s.armed;
    daily_ = s.daily;
    today_ = s.today;
    dailyDate_ = s.dailyDate;
    chance_ = s.chance;
    racing_ = s.racing;
    raceSeed_ = s.raceSeed;
}

void RunSeeds::ResetToProcessStart() {
    SetBase(1);
    runSeed_ = 1;
    runsBegun_ = 0;
    armed_ = daily_ = racing_ = false;
    raceSeed_ = 0;
    today_.clear();
    dailyDate_.clear();
}

}  // namespace game
