/*
 * Passes both windowed entry points straight to the desktop ones, results unchanged.
 */
#include "apps/desktop_main.h"
#include "apps/windowed_main.h"

namespace app {

int RunWindowed(const std::vector<std::string>& args) {
    return RunDesktop(args);
}

std::string WindowedUsage() {
    return DesktopUsage();
}

}  // namespace app
