// The headless runner under node has no window to open: without --headless it says so.
#include <cstdio>

#include "apps/windowed_main.h"

namespace app {

int RunWindowed(const std::vector<std::string>& args) {
    std::fprintf(stderr, "trilane: this build has no desktop window; use --headless\n(see trilane --help)\n");
    return 2;
}

std::string WindowedUsage() {
    return "       trilane --headless ...   this build runs headless only\n";
}

}  // namespace app
