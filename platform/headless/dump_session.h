#pragma once
// What --dump and --dump-at write, in a headless run and in the desktop window alike: the state
// after the last frame with the snapshots asked for and, where asked, each snapshot in a file of
// its own as soon as its frame has run.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/json_value.h"
#include "platform/headless/state_dump.h"

namespace eng {
class Engine;
struct Scene;
}  // namespace eng

namespace headless {

class DumpSession {
public:
    // `path` "-" is stdout; `frames` sorted. With `snapshotFiles`, the snapshot of frame N is also
    // written to SnapshotPath(path, N) right after frame N.
    DumpSession(std::string path, std::vector<std::int64_t> frames, bool snapshotFiles);
    ~DumpSession();
    DumpSession(const DumpSession&) = delete;
    DumpSession& operator=(const DumpSession&) = delete;

    // Opens the dump for writing before anything runs: "" or what is wrong, naming the file.
    std::string Open();
    // Records the scenes the engine loads from now on (the dump's "scenes").
    void Attach(eng::Engine& engine);
    void Detach(eng::Engine& engine);
    // After each frame (and once before the first, as frame 0): takes the snapshot asked for.
    void FrameDone(eng::Engine& engine);
    // Writes the dump and closes it: "" or what went wrong, naming the file.
    std::string Finish(eng::Engine& engine);

    const std::vector<SceneLoad>& scenes() const { return scenes_; }
    // "run.json" and 300 give "run.json.300".
    static std::string SnapshotPath(const std::string& path, std::int64_t frame);

private:
    static std::string WriteWhole(const std::string& text, const std::string& path);

    std::string path_;
    std::vector<std::int64_t> frames_;
    std::size_t next_ = 0;
    bool snapshotFiles_;
    std::FILE* file_ = nullptr;
    JsonValue snapshots_ = JsonValue::MakeArray();
    std::vector<SceneLoad> scenes_;
    std::string snapshotError_;  // a snapshot file that could not be written, said once
    std::function<void(const eng::Scene&)> previousOnLoaded_;
};

}  // namespace headless
