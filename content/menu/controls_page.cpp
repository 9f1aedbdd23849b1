/*
 * Builds the key and pad rebinding page and runs its wait for a new binding. The builder lays out
 * one row per action with four slot buttons, and a slot's press calls Listen, which records the
 * action and slot and sets the UI's keysTaken flag. Update then polls the input from the next
 * frame on and hands the first press it finds to game::Controls. Cancel, success, refusal, reset
 * and hiding the page all end in StopListening, which clears the flag and rereads the labels. The
 * bindings themselves live in game::Controls; the page holds only the state of the wait.
 */
#include "content/menu/controls_page.h"

#include <cstdint>

#include "content/menu/menu_theme.h"
#include "content/ui/landscape_place.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace content::menu {

namespace {

// ---- Everything the Controls page sets --------------------------------------------------------

const std::string kControlsTitle = "Controls";
constexpr float kControlsFirstRowY = 560;
constexpr float kControlsRowStep = 170;
constexpr Place kControlsRowLabel{-420, 0, 200, 100};
// Offsets from the row's centre. Each caption sits midway over its pair: (-220 + -20) / 2 = -120
// for the keys, (190 + 390) / 2 = 290 for the pad.
constexpr float kSlotX[4] = {-220, -20, 190, 390};
constexpr float kSlotWidth = 190, kSlotHeight = 140;
constexpr Place kKeysCaption{-120, 700, 400, 70};
constexpr Place kPadCaption{290, 700, 400, 70};
constexpr Place kStatus{0, -320, 1000, 90};
constexpr Place kResetButton{0, -480, 560, 140};
constexpr int kSlotSize = 36;
// On its side (reference 2160x1080): the rows on the left, the title, the status, Reset and Close
// on the right.
constexpr float kControlsFirstRowSideY = 300, kControlsRowSideStep = 160;
constexpr Place kControlsKeysCaptionSide{-kSideColumn - 120, 420, 400, 70};
constexpr Place kControlsPadCaptionSide{-kSideColumn + 290, 420, 400, 70};
constexpr Place kControlsTitleSide{kSideColumn, 400, 1000, 140};
constexpr Place kControlsStatusSide{kSideColumn, 100, 1000, 90};
constexpr Place kControlsResetSide{kSideColumn, -100, 560, 140};
const std::string kWaiting = "Press a key for ";
const std::string kWaitingPad = "Press a pad button for ";
const std::string kCancelHint = " (Escape: cancel)";
const std::string kResetLabel = "Reset to defaults";

}  // namespace

void ControlsPage::OnEnable() {
    Refresh();
}

// Hiding the page in mid-wait must end the wait, or keysTaken would stay set with no Update left
// to clear it.
void ControlsPage::OnDisable() {
    if (listening_) StopListening("");
}

void ControlsPage::Refresh() {
    for (int a = 0; a < game::kActionCount; ++a) {
        const game::Binding& b = game::Controls::Bound(static_cast<game::Action>(a));
        for (int s = 0; s < 4; ++s) {
            // Slots are null until the builder fills them, so an earlier refresh passes over them.
            if (!slots[a][s]) continue;
            LabelOf(*slots[a][s]).text =
                s < 2 ? game::Controls::KeyLabel(b.keys[s]) : game::Controls::PadLabel(b.pads[s - 2]);
        }
    }
}

void ControlsPage::Listen(game::Action a, int slot) {
    eng::Engine& engine = eng::Engine::Current();
    listening_ = true;
    action_ = a;
    slot_ = slot;
    // Update skips this frame, so the press that chose the slot is not itself bound. Pressed in
    // frame 100, the slot first reads input in frame 101.
    since_ = engine.frameCount();
    engine.ui().keysTaken = true;  // no focus moves while the page waits for a key
    if (status)
        status->text = (slot < 2 ? kWaiting : kWaitingPad) + game::Controls::ActionName(a) + kCancelHint;
}

void ControlsPage::StopListening(const std::string& said) {
    listening_ = false;
    eng::Engine::Current().ui().keysTaken = false;
    if (status) status->text = said;
    Refresh();
}

// Also drops a wait in progress, so the next key press is not bound over the restored defaults.
void ControlsPage::ResetToDefaults() {
    game::Controls::ResetToDefaults();
    StopListening("Every control is back to its default");
}

void ControlsPage::Update() {
    eng::Engine& engine = eng::Engine::Current();
    if (!listening_ || engine.frameCount() == since_) return;
    eng::InputState& in = engine.input();
    // Tested before the scans below, so neither Escape nor Back can reach a slot, whichever kind
    // is waiting.
    if (in.GetKeyDown(eng::KeyCode::Escape) || in.GetPadButtonDown(eng::PadButton::Back)) {
        in.TakeKey(eng::KeyCode::Escape);
        in.TakePad(eng::PadButton::Back);
        StopListening("");
        return;
    }
    std::string why;
    bool got = false;
    if (slot_ < 2) {
        // Starts at 1, leaving out the enum's zero value. If two keys go down in one frame, the
        // lower value wins.
        for (int k = 1; k < static_cast<int>(eng::KeyCode::Count) && !got; ++k)
            if (in.GetKeyDown(static_cast<eng::KeyCode>(k))) {
                got = true;
                in.TakeKey(static_cast<eng::KeyCode>(k));
                why = game::Controls::BindKey(action_, slot_, static_cast<eng::KeyCode>(k));
            }
    } else {
        // Stops short of StickLeft, so that value and those after it are not bound.
        for (int b = 1; b < static_cast<int>(eng::PadButton::StickLeft) && !got; ++b)
            if (in.GetPadButtonDown(static_cast<eng::PadButton>(b))) {
                got = true;
                in.TakePad(static_cast<eng::PadButton>(b));
                why = game::Controls::BindPad(action_, slot_ - 2, static_cast<eng::PadButton>(b));
            }
    }
    // An empty reason means the binding was made. A refusal ends the wait too, so the player must
    // press the slot again to retry.
    if (got) StopListening(why.empty() ? std::string(game::Controls::ActionName(action_)) + " is set" : why);
}

eng::GameObject& BuildControlsPanel(eng::GameObject& canvas) {
    eng::GameObject& panel = Panel(canvas, "ControlsPanel", kControlsTitle, kControlsTitleSide);
    auto& page = panel.AddComponent<ControlsPage>();
    PlaceOnSide(MakeText(panel, "KeysCaption", kKeysCaption, "Keys", kBodySize, kLabelColor).gameObject(),
                kControlsKeysCaptionSide);
    PlaceOnSide(MakeText(panel, "PadCaption", kPadCaption, "Pad", kBodySize, kLabelColor).gameObject(),
                kControlsPadCaptionSide);
    for (int a = 0; a < game::kActionCount; ++a) {
        const auto action = static_cast<game::Action>(a);
        const std::string name = game::Controls::ActionName(action);
        // Rows run downwards: the third action (a = 2) sits at 560 - 340 = 220 upright, and at 300
        // - 320 = -20 on its side.
        const float y = kControlsFirstRowY - kControlsRowStep * static_cast<float>(a);
        eng::GameObject& row = MakeRect(panel, name, {0, y, 1000, kSlotHeight});
        PlaceOnSide(row, {-kSideColumn, kControlsFirstRowSideY - kControlsRowSideStep * static_cast<float>(a),
                          1000, kSlotHeight});
        MakeText(row, "Label", kControlsRowLabel, name, kBodySize, kLabelColor, eng::TextAnchor::MiddleLeft);
        for (int s = 0; s < 4; ++s) {
            eng::Button& slot = SoundingButton(row, (s < 2 ? "Key" : "Pad") + std::to_string(s % 2 + 1),
                                               {kSlotX[s], 0, kSlotWidth, kSlotHeight}, "", kSlotSize,
                                               s < 2 ? kChooserColor : kTabColor);
            // The action and slot are captured by value because both are loop locals, gone by the
            // time of a press.
            slot.Bind("ControlsPage.Listen", [&page, action, s] { page.Listen(action, s); });
            page.slots[a][s] = &slot;
        }
    }
    page.status = &MakeText(panel, "Status", kStatus, "", kBodySize, kValueColor);
    PlaceOnSide(page.status->gameObject(), kControlsStatusSide);
    eng::Button& reset = SoundingButton(panel, "Reset", kResetButton, kResetLabel, kButtonSize, kNavColor);
    reset.Bind("ControlsPage.ResetToDefaults", [&page] { page.ResetToDefaults(); });
    PlaceOnSide(reset.gameObject(), kControlsResetSide);
    return panel;
}

}  // namespace content::menu
