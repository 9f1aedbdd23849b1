/*
 * Carries progress out to and in from one text file, whose place FilePath works out from the
 * store's path. Both directions report through the returned string: SaveExport has a message for
 * success as well, while PickImport returns an empty one once the text has been handed on. The
 * window is held by reference and must outlive this object.
 */
#include "platform/glfw/desktop_services.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/prefs/pref_file.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/progress_file.h"
#include "platform/glfw/glfw_window.h"

namespace platform {

DesktopServices::DesktopServices(GlfwWindow& window, std::string storePath)
    : window_(window), storePath_(std::move(storePath)) {}

void DesktopServices::ToggleFullScreen() {
    window_.ToggleFullScreen();
}

// Swaps the store's file name for kFileName: "/data/game/prefs" gives
// "/data/game/trilane-progress.txt", and a bare "prefs" gives "./trilane-progress.txt".
std::string DesktopServices::FilePath() const {
    std::string store = storePath_.empty() ? eng::PrefStore::DefaultPath() : storePath_;
    if (store.empty()) return "";
    const std::size_t slash = store.rfind('/');
    return (slash == std::string::npos ? std::string(".") : store.substr(0, slash)) + "/" + kFileName;
}

std::string DesktopServices::SaveExport(const std::string& text) {
    const std::string path = FilePath();
    if (path.empty()) return "No folder to save to (no home folder)";
    if (std::string e = eng::PrefFile::WriteAtomically(path, text); !e.empty())
        return "Not saved: " + eng::PrefFile::WriteFailureReason(path, e);
    return "Saved to " + path;
}

std::string DesktopServices::PickImport(std::function<void(const std::string& text)> chosen) {
    const std::string path = FilePath();
    if (path.empty()) return "No folder to read from (no home folder)";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "Put the file at " + path + " first";
    // Checked before reading, so a folder or an oversized file is never loaded into memory.
    if (!S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > eng::ProgressFile::kMaxBytes)
        return "Not imported: " + path + " is not a progress file";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Runs before PickImport returns; judging the content is left to the callback.
    chosen(text.str());
    return "";
}

}  // namespace platform
