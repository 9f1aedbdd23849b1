#pragma once
// `trilane` in a desktop window.
#include <string>
#include <vector>

namespace app {

// Runs the desktop game; returns the exit status (2 for a bad command line).
int RunDesktop(const std::vector<std::string>& args);
// The desktop options, for `trilane --help`.
std::string DesktopUsage();

}  // namespace app
