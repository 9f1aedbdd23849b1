#pragma once
// Private to platform/glfw/.
// Xlib's own answer to an X error or to a lost display connection is to end the process on the
// spot, with nothing flushed and no dump written. The window installs these answers instead:
//   - an error about the game's own window (destroyed from outside, as `xdotool windowclose`
//     does) marks it gone, and the frame loop ends as a close does;
//   - any other error is kept for the log and play goes on;
//   - a lost connection runs onLost (the dump, the store), then ends the process, since Xlib
//     cannot go on without its display.
// Xlib calls the handlers on the thread that made the failing call: the main thread, which is
// the only one that touches the window.
#include <functional>
#include <string>
#include <vector>

struct GLFWwindow;

namespace platform {

class X11Watch {
public:
    // Watches `window` from now on; does nothing when GLFW is not on X11 or Xlib is not built in.
    static void Start(GLFWwindow* window);
    // Stops naming a window; errors are still kept, a lost connection still ends quietly.
    static void Stop();
    // The game's window was destroyed by someone else.
    static bool windowGone();
    // The errors since the last call, as log lines.
    static std::vector<std::string> TakeErrors();
    // Run once when the display connection is lost, before the process ends (status 1).
    static std::function<void()> onLost;
};

}  // namespace platform
