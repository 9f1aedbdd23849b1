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
    // The Web Lock the tab that owns the progress holds.
    static constexpr const char* kLockName = "trilane-progress";
    // What the strip says in a tab that does not own it.
    static constexpr const char* kElsewhereReason = "Trilane is open in another tab";

    // Mounts the folder and starts reading it back from IndexedDB; Ready() says when it is in.
    static void Begin();
    static bool Ready();
    // Once Ready: whether this tab owns the stored progress (false: another tab of the game has
    // it; this one plays from memory and writes nothing).
    static bool Owned();

    // Once a frame: a file the store replaced since the last copy goes to IndexedDB now.
    static void Poll();
    // Copies the page's files (the store's, the kept replays) to IndexedDB now.
    static void SaveFiles();
    // The page is going away or out of sight: the store writes what it holds, then the copy.
    static void FlushNow(eng::PrefStore& store);
};

}  // namespace platform
