#pragma once
// The desktop's device services: the window's full screen (as F11 gives it), and progress carried
// as a file beside the player's store: Export writes it there, Import reads it from there (copy a
// file from another machine to that place first). No file chooser is needed.
#include <functional>
#include <string>

#include "engine/system/device_services.h"

namespace platform {

class GlfwWindow;

class DesktopServices : public eng::DeviceServices {
public:
    // The file's name, in the store's folder.
    static constexpr const char* kFileName = "trilane-progress.txt";

    // storePath: the preference file the game uses ("" for a memory-only store).
    DesktopServices(GlfwWindow& window, std::string storePath);

    bool CanToggleFullScreen() const override { return true; }
    void ToggleFullScreen() override;
    std::string SaveExport(const std::string& text) override;
    std::string PickImport(std::function<void(const std::string& text)> chosen) override;

    // Where Export writes and Import reads; "" when there is no folder for it.
    std::string FilePath() const;

private:
    GlfwWindow& window_;
    std::string storePath_;
};

}  // namespace platform
