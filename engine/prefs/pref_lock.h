#pragma once
// One game per store: an advisory lock (flock) on "<file>.lock" beside the preference file (the
// file a link leads to), held for as long as the store is open and removed when it closes. A
// second game on the same file finds it taken and runs from memory without ever writing. The
// lock file holds the holder's process id.
#include <string>

namespace eng {

class PrefLock {
public:
    enum class State {
        Held,        // this process owns the store
        Busy,        // another process holds it
        Unavailable  // no lock could be made (a folder that cannot be written): run unlocked
    };

    PrefLock() = default;
    ~PrefLock();
    PrefLock(const PrefLock&) = delete;
    PrefLock& operator=(const PrefLock&) = delete;

    // Takes the lock for the preference file at path, without waiting.
    State Take(const std::string& path);
    // Lets go: removes the lock file and closes it.
    void Release();

    const std::string& lockPath() const { return lockPath_; }
    const std::string& error() const { return error_; }  // why it is Unavailable
    long holder() const { return holder_; }              // Busy: the holder's process id, 0 if unknown

    static std::string LockPathFor(const std::string& file) { return file + ".lock"; }

private:
    int fd_ = -1;
    std::string lockPath_;
    std::string error_;
    long holder_ = 0;
};

}  // namespace eng
