#pragma once
// The page's device services: the Fullscreen API in a browser tab (not in an installed app, which
// is full screen already), progress exported as a download and imported from a file the player
// picks (after the browser's confirmation), replays downloaded and opened from a file, and what
// the browser said about keeping the storage.
#include <functional>
#include <string>

#include "engine/system/device_services.h"

namespace platform {

class WebServices : public eng::DeviceServices {
public:
    bool CanToggleFullScreen() const override;
    void ToggleFullScreen() override;
    std::string SaveExport(const std::string& text) override;
    std::string PickImport(std::function<void(const std::string& text)> chosen) override;
    std::string StorageNote() const override;
    bool CanShareReplays() const override { return true; }
    std::string SaveReplay(const std::string& text, const std::string& fileName) override;
    std::string PickReplay(
        std::function<void(const std::string& text, const std::string& name)> chosen) override;

    // The page's answers (called from web_main.cpp's hooks).
    void StorageKept(bool granted);
    void ImportChosen(const std::string& text);
    void ReplayChosen(const std::string& text, const std::string& name);

private:
    std::function<void(const std::string&)> chosen_;
    std::function<void(const std::string&, const std::string&)> replayChosen_;
    int storageKept_ = -1;  // not asked yet
};

}  // namespace platform
