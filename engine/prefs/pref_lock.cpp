#include "engine/prefs/pref_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/prefs/pref_file.h"

namespace eng {

namespace {

long ReadHolder(const std::string& lockPath) {
    int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return 0;
    char buf[32] = {};
    ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0) return 0;
    long pid = 0;
    auto [end, ec] = std::from_chars(buf, buf + n, pid);
    (void)end;
    return ec == std::errc() && pid > 0 ? pid : 0;
}

}  // namespace

PrefLock::~PrefLock() {
    Release();
}

PrefLock::State PrefLock::Take(const std::string& path) {
    Release();
    error_.clear();
    holder_ = 0;
    std::string file = PrefFile::FollowLinks(path, &error_);
    if (file.empty()) return State::Unavailable;
    if (file == path) {
        if (std::string err = PrefFile::MakeFoldersFor(path); !err.empty()) {
            error_ = err;
            return State::Unavailable;
        }
    }
    lockPath_ = LockPathFor(file);
    // The holder removes the file as it lets go; a lock taken on a file removed meanwhile is no
    // lock at all, so take it again on the file that is there now.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            error_ = "cannot create " + lockPath_ + ": " + std::strerror(errno);
            return State::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) {
                holder_ = ReadHolder(lockPath_);
                return State::Busy;
            }
            if (err == EINTR) continue;
            error_ = "cannot lock " + lockPath_ + ": " + std::strerror(err);
            return State::Unavailable;
        }
        struct stat held {};
        struct stat there {};
        if (::fstat(fd, &held) == 0 && ::stat(lockPath_.c_str(), &there) == 0 &&
            held.st_dev == there.st_dev && held.st_ino == there.st_ino) {
            fd_ = fd;
            // Who holds it, for the other game's error line.
            std::string pid = std::to_string(::getpid()) + "\n";
            if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
                // Only the words of another game's error line are lost.
            }
            return State::Held;
        }
        ::close(fd);
    }
    error_ = "the lock file " + lockPath_ + " keeps being replaced";
    return State::Unavailable;
}

void PrefLock::Release() {
    if (fd_ < 0) return;
    // Removed while still held, so no one can take a lock on the file on its way out.
    ::unlink(lockPath_.c_str());
    ::close(fd_);
    fd_ = -1;
}

}  // namespace eng
