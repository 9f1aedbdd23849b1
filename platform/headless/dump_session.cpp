/*
 * Gathers JSON snapshots of a running engine and writes them, together with the final state, as
 * one dump. Open claims the output before the run, Attach hooks the engine's scene-loaded callback
 * to record loads, FrameDone takes a snapshot when the frame count meets the next requested frame,
 * and Finish writes everything and lets go of the file. The first failure to write a separate
 * snapshot file is kept and returned by Finish.
 */
#include "platform/headless/dump_session.h"

#include <cerrno>
#include <cstring>

#include "engine/runtime/engine.h"

namespace headless {

// A dump to stdout has no file name to build snapshot names from, so separate snapshot files are
// switched off.
DumpSession::DumpSession(std::string path, std::vector<std::int64_t> frames, bool snapshotFiles)
    : path_(std::move(path)), frames_(std::move(frames)), snapshotFiles_(snapshotFiles && path_ != "-") {}

DumpSession::~DumpSession() {
    if (file_ && file_ != stdout) std::fclose(file_);
}

std::string DumpSession::SnapshotPath(const std::string& path, std::int64_t frame) {
    return path + "." + std::to_string(frame);
}

std::string DumpSession::Open() {
    if (path_ == "-") {
        file_ = stdout;
        return "";
    }
    file_ = std::fopen(path_.c_str(), "w");
    if (!file_) return "--dump: cannot write '" + path_ + "': " + std::strerror(errno);
    return "";
}

void DumpSession::Attach(eng::Engine& engine) {
    previousOnLoaded_ = engine.onSceneLoaded;
    // The lambda keeps this session and the engine by address, so Detach must run before the
    // session goes away if the engine may still load scenes.
    engine.onSceneLoaded = [this, &engine](const eng::Scene& s) {
        scenes_.push_back({engine.frameCount(), s.name});
        if (previousOnLoaded_) previousOnLoaded_(s);
    };
}

void DumpSession::Detach(eng::Engine& engine) {
    engine.onSceneLoaded = previousOnLoaded_;
    previousOnLoaded_ = nullptr;
}

void DumpSession::FrameDone(eng::Engine& engine) {
    const std::int64_t frame = engine.frameCount();
    while (next_ < frames_.size() && frames_[next_] < frame) ++next_;
    // With frames 10 and 30 requested, frame 10 matches and moves the cursor on; frames 11 to 29
    // then return here.
    if (next_ >= frames_.size() || frames_[next_] != frame) return;
    ++next_;
    JsonValue snapshot = StateDump::Snapshot(engine, scenes_);
    if (snapshotFiles_) {
        std::string error = WriteWhole(snapshot.Write() + "\n", SnapshotPath(path_, frame));
        if (!error.empty() && snapshotError_.empty()) {
            // Once: a folder that refuses one snapshot refuses them all.
            snapshotError_ = error;
            engine.log().Write(eng::LogLevel::Error, error, frame);
        }
    }
    snapshots_.Push(std::move(snapshot));
}

// Through a temporary file and a rename, so whoever waits for the file never reads half of it.
std::string DumpSession::WriteWhole(const std::string& text, const std::string& path) {
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "w");
    if (!f) return "--dump-at: cannot write '" + temporary + "': " + std::strerror(errno);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose flushes, so a full disk may show only now; standing left of && it runs even after a
    // short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        std::remove(temporary.c_str());
        return "--dump-at: writing '" + path + "' failed: " + why;
    }
    return "";
}

std::string DumpSession::Finish(eng::Engine& engine) {
    if (!file_) return "";
    JsonValue d = StateDump::Snapshot(engine, scenes_);
    d["snapshots"] = std::move(snapshots_);
    snapshots_ = JsonValue::MakeArray();
    std::string text = d.Write() + "\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
    int err = errno;
    if (file_ != stdout) ok = std::fclose(file_) == 0 && ok, err = ok ? err : errno;
    file_ = nullptr;
    if (!ok) return "--dump: writing '" + path_ + "' failed: " + std::strerror(err);
    return snapshotError_;
}

}  // namespace headless
