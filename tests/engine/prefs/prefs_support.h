#pragma once
// Helpers for the preference store tests: scratch folders, raw file access, collected errors,
// and child processes that can be killed.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/pref_store.h"

namespace eng::prefs_test {

// A fresh folder under the test temp dir, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> List() const;  // names in the folder, sorted

private:
    std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Collects what a store reports.
struct ErrorLog {
    std::vector<std::string> lines;
    PrefStore::ErrorSink Sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
    bool Has(const std::string& needle) const;
    std::string All() const;
};

// Runs body in a forked child that then exits with 0. Fork only while no store (no thread)
// is alive in the test process.
pid_t ForkChild(const std::function<void()>& body);
// Waits for the child; kills it and returns -1 if it outlives the timeout.
int WaitForChild(pid_t pid, std::chrono::milliseconds timeout);

}  // namespace eng::prefs_test
