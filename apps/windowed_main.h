#pragma once
// The game as a player starts it without --headless: in the desktop window, or in the page's
// canvas. Each build links the one it has (desktop_windowed.cpp, web_main.cpp, or for the
// headless runner under node no_window.cpp), so main.cpp is the same object in every program.
#include <string>
#include <vector>

namespace app {

int RunWindowed(const std::vector<std::string>& args);
// Its options, for `trilane --help`.
std::string WindowedUsage();

}  // namespace app
