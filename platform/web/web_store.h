#pragma once
// Where the browser keeps the preference file: the page's IndexedDB, through Emscripten's IDBFS
// mounted at kFolder. The store writes its file there as on the desktop (atomically, within
// its gather window); this copies each new file into IndexedDB at once, and again when the page
// is hidden or leaves, so a reload or a closed tab loses nothing older than a quarter second.
#include <string>

namespace eng {
class PrefStore;
}  // namespace eng

namespace platform {

class WebStore {
public:
    // ---- values at the top ----
    static constexpr const char* kFolder = "/trilane";
    static constexpr const char* kFile = "/trilane/prefs";

    // Mounts the folder and starts reading it back from IndexedDB; Ready() says when it is in.
    static void Begin();
    static bool Ready();

    // Once a frame: a file the store replaced since the last copy goes to IndexedDB now.
    static void Poll();
    // The page is going away or out of sight: the store writes what it holds, then the copy.
    static void FlushNow(eng::PrefStore& store);
};

}  // namespace platform
