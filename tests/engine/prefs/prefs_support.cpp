/*
 * Backs the preference tests with scratch folders, raw file access, searches through collected
 * error lines and child processes. A pid from ForkChild is meant to go to WaitForChild, which
 * reaps the child whether it ends by itself or has to be killed.
 */
#include "tests/engine/prefs/prefs_support.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace eng::prefs_test {

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real path afterwards.
    std::string pattern = testing::TempDir() + "/trilane-prefs-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error_code remove_all does not throw on a file system error, which in a destructor
    // would end the process.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempDir::List() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename());
    // Directory order is unspecified; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool ErrorLog::Has(const std::string& needle) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

std::string ErrorLog::All() const {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

pid_t ForkChild(const std::function<void()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // _exit skips the atexit handlers and stream buffers copied from the parent.
        body();
        ::_exit(0);
    }
    return pid;
}

int WaitForChild(pid_t pid, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        // With WNOHANG the result is 0 while the child runs, which leads on to the timeout check.
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0) return -1;
        // The blocking waitpid after SIGKILL collects the child, so no zombie remains.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace eng::prefs_test
