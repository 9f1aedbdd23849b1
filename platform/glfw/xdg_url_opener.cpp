#include "platform/glfw/xdg_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace platform {

bool XdgUrlOpener::Open(const std::string& url, std::string* error) {
    std::string program = "xdg-open";
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        if (error) *error = std::string("xdg-open could not start: ") + std::strerror(rc);
        return false;
    }
    // The browser may take a while; the game does not wait, but the child is reaped.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace platform
