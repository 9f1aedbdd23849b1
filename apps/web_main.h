#pragma once
// `trilane` in a web page.
#include <string>
#include <vector>

namespace app {

// Starts the game in the page's canvas; returns at once, the browser then runs the frames.
int RunWeb(const std::vector<std::string>& args);

}  // namespace app
