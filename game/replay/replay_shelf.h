#pragma once
// Where finished runs are kept, as replay files in one folder: the last kLastRuns runs
// ("run-<time>.replay", the oldest dropped), the best run of each map ("best-<scene>.replay") and
// of each day's daily run ("daily-<date>.replay"). Each file is written whole through a temporary
// file, so a crash leaves the old file or the new one.
#include <string>
#include <vector>

#include "game/replay/run_recorder.h"

namespace game {

class ReplayShelf {
public:
    static constexpr int kLastRuns = 10;

    // folder "" keeps nothing (a store in memory only).
    explicit ReplayShelf(std::string folder) : folder_(std::move(folder)) {}
    // The replays folder beside a store's file: $XDG_DATA_HOME/trilane/replays for the player's.
    static std::string FolderBeside(const std::string& storePath);

    // Keeps a finished run; "" or what went wrong (naming the file).
    std::string Keep(const RecordedRun& run);

    const std::string& folder() const { return folder_; }
    // The kept last runs, newest first (whole paths).
    std::vector<std::string> LastRuns() const;
    // The kept best of a map, or of a day's daily run: its path, or "" when there is none.
    std::string Best(const std::string& scene) const;
    std::string DailyBest(const std::string& date) const;
    // The score in a replay file's trailer, -1 when it has none or cannot be read.
    static int ScoreOf(const std::string& path);

private:
    std::string WriteWhole(const std::string& name, const std::string& text) const;
    std::string KeepIfBetter(const std::string& name, const RecordedRun& run) const;

    std::string folder_;
};

}  // namespace game
