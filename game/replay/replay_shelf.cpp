/*
 * Keeps finished runs as files in one folder and finds them again by name alone. Keep writes the
 * new run first, then trims the older ones, then offers the same text as the map's best and, for a
 * daily run, as the day's best. Those two are ranked by reading the score back out of the file
 * already there, so no index has to be kept in step with the folder. Errors travel back as text,
 * with "" for success.
 */
#include "game/replay/replay_shelf.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace game {

namespace {

// Makes each parent in turn by cutting the path before a '/' and at its end: "a/b" makes "a", then
// "a/b". Starting at 1 skips a leading slash, and a name that exists already is accepted.
bool MakeFolders(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// "20270101-013055-123": sorts as time does.
std::string Stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    char out[48];
    std::snprintf(out, sizeof out, "%s-%03d", text, static_cast<int>(ms));
    return out;
}

}  // namespace

std::string ReplayShelf::FolderBeside(const std::string& storePath) {
    if (storePath.empty()) return "";
    const auto slash = storePath.rfind('/');
    return (slash == std::string::npos ? std::string(".") : storePath.substr(0, slash)) + "/replays";
}

std::string ReplayShelf::WriteWhole(const std::string& name, const std::string& text) const {
    const std::string path = folder_ + "/" + name;
    // In the same folder, so the rename stays on one file system. The ending also keeps a
    // half-written file out of LastRuns.
    const std::string part = path + ".part";
    if (!MakeFolders(folder_)) return "replay: cannot make " + folder_ + ": " + std::strerror(errno);
    {
        // The inner block closes the stream before the rename, and the flush brings out a failed
        // write while it can still be reported.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) return "replay: cannot write " + part;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        // Read before the remove, which may change errno.
        const std::string why = std::strerror(errno);
        std::remove(part.c_str());
        return "replay: cannot write " + path + ": " + why;
    }
    return "";
}

int ReplayShelf::ScoreOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    int score = -1;
    // A later score line replaces an earlier one, so the trailer after the script decides.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# score ", 0) == 0) {
            try {
                score = std::stoi(line.substr(8));
            } catch (...) {
                score = -1;
            }
        }
    return score;
}

std::string ReplayShelf::KeepIfBetter(const std::string& name, const RecordedRun& run) const {
    const int kept = ScoreOf(folder_ + "/" + name);
    // A tie keeps the older file. A missing file gives -1, so even a score of 0 is written the
    // first time.
    if (kept >= 0 && kept >= run.score) return "";
    return WriteWhole(name, run.text);
}

std::string ReplayShelf::Keep(const RecordedRun& run) {
    if (folder_.empty()) return "";
    std::string name = "run-" + Stamp();
    for (int n = 2; ::access((folder_ + "/" + name + ".replay").c_str(), F_OK) == 0; ++n)
        name = "run-" + Stamp() + "-" + std::to_string(n);
    std::string error = WriteWhole(name + ".replay", run.text);
    std::vector<std::string> last = LastRuns();
    // The new run is already in this newest-first list: with 11 files only last[10], the oldest,
    // goes.
    for (std::size_t i = kLastRuns; i < last.size(); ++i) std::remove(last[i].c_str());
    // Tried even if the write above failed; the first error is the one returned.
    if (std::string why = KeepIfBetter("best-" + run.scene + ".replay", run); error.empty()) error = why;
    if (run.daily)
        if (std::string why = KeepIfBetter("daily-" + run.date + ".replay", run); error.empty()) error = why;
    return error;
}

std::vector<std::string> ReplayShelf::LastRuns() const {
    std::vector<std::string> names;
    if (DIR* dir = folder_.empty() ? nullptr : ::opendir(folder_.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            const std::string n = e->d_name;
            // 7 is the length of ".replay"; the size check keeps the subtraction from wrapping
            // below zero.
            if (n.rfind("run-", 0) == 0 && n.size() > 7 && n.compare(n.size() - 7, 7, ".replay") == 0)
                names.push_back(n);
        }
        ::closedir(dir);
    }
    std::sort(names.rbegin(), names.rend());
    for (std::string& n : names) n = folder_ + "/" + n;
    return names;
}

std::string ReplayShelf::Best(const std::string& scene) const {
    const std::string path = folder_ + "/best-" + scene + ".replay";
    return !folder_.empty() && ::access(path.c_str(), R_OK) == 0 ? path : "";
}

std::string ReplayShelf::DailyBest(const std::string& date) const {
    const std::string path = folder_ + "/daily-" + date + ".replay";
    return !folder_.empty() && ::access(path.c_str(), R_OK) == 0 ? path : "";
}

}  // namespace game
