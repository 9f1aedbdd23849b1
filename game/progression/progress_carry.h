#pragma once
// Settings' Export and Import: the player's progress handed over as one file (engine/prefs/
// progress_file.h) through the device (a download in the browser, a file on the desktop), and a
// file taken back. An import sets every value the file holds, all at once; a file that is not a
// whole, undamaged export changes nothing. The line under the buttons says what happened.
#include <string>

#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace eng {
class Text;
}  // namespace eng

namespace game {

class ProgressCarry : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::Text* statusText = nullptr;  // says what the last press did

    void Start() override;
    void OnDestroy() override;
    void ExportProgress();
    void ImportProgress();
    // The text of a chosen file, checked and taken in (the device's chooser calls it, perhaps
    // after this panel's scene has gone). A taken import starts the scene afresh, since all it
    // shows was read from the old progress; the line under the buttons then says so.
    static void TakeImport(const std::string& text);

    // Whether this device can carry progress at all (buttons hide where it cannot).
    static bool Available();

private:
    void Say(const std::string& line);
    static ProgressCarry* live_;      // the panel on screen, if any
    static std::string pendingNote_;  // said by the next panel to start
};

}  // namespace game
