#pragma once
// What the device around the game offers beyond drawing, sound and input: full screen, and
// handing the player their progress as a file (and taking one back). The platform installs its
// own (not owned by the engine); without one (headless runs) none of it is offered.
#include <functional>
#include <string>

namespace eng {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // Whether the device can show the game full screen from a button (a browser tab that allows
    // it, a desktop window); toggles it.
    virtual bool CanToggleFullScreen() const { return false; }
    virtual void ToggleFullScreen() {}

    // Hands the player an exported progress file (a download, a file on disk). Returns what the
    // player should read about it ("Saved to ..."), or the reason it failed.
    virtual std::string SaveExport(const std::string& text) = 0;
    // Asks the player for a progress file to import; `chosen` is called with its text, later
    // (the browser's file chooser) or at once (a file at a known place), or never (cancelled).
    // Returns "" or the reason nothing could be asked for.
    virtual std::string PickImport(std::function<void(const std::string& text)> chosen) = 0;

    // Replays as files to keep or pass on, where the kept ones are out of the player's reach (the
    // browser keeps them in its own storage): one handed over as a download, one chosen from a
    // file. Off unless the platform offers it.
    virtual bool CanShareReplays() const { return false; }
    // Returns what the player should read about it ("Downloaded ..."), or why it failed.
    virtual std::string SaveReplay(const std::string& text, const std::string& fileName) {
        return "Replays are kept as files on this device";
    }
    // `chosen` gets the file's text and name, later or never; returns "" or why nothing was asked.
    virtual std::string PickReplay(
        std::function<void(const std::string& text, const std::string& name)> chosen) {
        return "Replays are kept as files on this device";
    }

    // A line for Settings on how safe the stored progress is on this device ("" to say nothing).
    virtual std::string StorageNote() const { return ""; }
};

}  // namespace eng
