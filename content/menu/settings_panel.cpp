// The settings panel: music and effects volume, the ghost's switch, a how-to-play slideshow and
// the game's links.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/menu/controls_page.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_theme.h"
#include "content/menu/slide_caption.h"
#include "content/ui/landscape_place.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "game/progression/image_transition.h"
#include "game/progression/links.h"
#include "game/progression/main_menu_updated.h"
#include "game/progression/progress_carry.h"
#include "game/progression/screen_mode.h"
#include "game/replay/ghost_race.h"

namespace content::menu {

namespace {

// ---- Everything the settings panel sets ------------------------------------------------------------

const std::string kSettingsTitle = "Settings";
// Decibels: 0 is the sound as made, -80 is silence (the mixer's floor).
constexpr float kQuietest = -80, kLoudest = 0;
constexpr Place kMusicRow{0, 560, 1000, 170};
constexpr Place kEffectsRow{0, 370, 1000, 170};
constexpr Place kSettingsRowLabel{-370, 0, 240, 80};
constexpr Place kRowSlider{-15, 0, 400, 100};
constexpr Place kRowSwitch{355, 0, 260, 150};  // the row's mute switch
// The ghost's row: a ghost runs beside you on the daily run and in a race, unless switched off.
constexpr Place kGhostRow{0, 180, 1000, 170};
// Beside it, the page of kept replays.
constexpr Place kReplaysOpener{-250, 0, 460, 140};
constexpr Place kGhostSwitch{250, 0, 460, 140};
const std::string kReplaysLabel = "Replays";
const std::string kGhostOn = "Ghost: On", kGhostOff = "Ghost: Off";

// The slideshow: pictures the renderer draws, four seconds each with the default timing.
const std::vector<std::string> kSlides{"tip_lanes", "tip_jump", "tip_coins"};
constexpr Place kSlideCaption{0, 60, 900, 60};
constexpr Place kSlidePlace{0, -125, 540, 290};
constexpr eng::Color kSlideColor{0.20f, 0.30f, 0.55f, 1};
// Under the picture, what it shows.
constexpr Place kSlideText{0, -335, 1000, 90};
const std::vector<std::pair<std::string, std::string>> kSlideTexts{
    {"tip_lanes", "Swipe left or right to change lanes"},
    {"tip_jump", "Swipe up to jump, down to roll"},
    {"tip_coins", "Run through coins to collect them"}};

// Where the links lead; each button carries its own.
const std::string kPrivacyLink = "https://trilane.example.org/privacy";
const std::string kWebsiteLink = "https://trilane.example.org/";
constexpr Place kPrivacyButton{-260, -470, 480, 140};
constexpr Place kWebsiteButton{260, -470, 480, 140};

// The device's row, shown where the platform offers it: carrying progress as a file, full screen.
// 132 tall: 44 CSS pixels on the smallest phone (360x640), a finger's width.
constexpr Place kExportButton{-340, -640, 310, 132};
constexpr Place kImportButton{0, -640, 310, 132};
constexpr Place kFullScreenButton{340, -640, 310, 132};
constexpr Place kCarryNote{0, -735, 1000, 44};
constexpr int kDeviceLabelSize = 34, kNoteSize = 28;
const std::string kExportLabel = "Export progress";
const std::string kImportLabel = "Import progress";

// Beside Close: the pages of controls and of accessibility options.
constexpr Place kControlsOpener{-385, -830, 280, 140};
constexpr Place kAccessOpener{385, -830, 280, 140};
constexpr int kOpenerSize = kButtonSize;
const std::string kControlsLabel = "Controls";
const std::string kAccessLabel = "Access";

// On its side (reference 2160x1080), two columns. Left: the title, the volume rows, the links and
// the device's row. Right: the ghost's row and the slideshow over Controls, Close and Access.
constexpr float kSettingsLeft = -kSideColumn, kSettingsRight = kSideColumn;
constexpr Place kSettingsTitleSide{kSettingsLeft, 380, 1000, 140};
constexpr Place kSettingsMusicRowSide{kSettingsLeft, 210, 1000, 170};
constexpr Place kSettingsEffectsRowSide{kSettingsLeft, 25, 1000, 170};
constexpr Place kSettingsPrivacySide{kSettingsLeft - 260, -150, 480, 140};
constexpr Place kSettingsWebsiteSide{kSettingsLeft + 260, -150, 480, 140};
constexpr Place kSettingsExportSide{kSettingsLeft - 340, -310, 310, 132};
constexpr Place kSettingsImportSide{kSettingsLeft, -310, 310, 132};
constexpr Place kSettingsFullScreenSide{kSettingsLeft + 340, -310, 310, 132};
constexpr Place kSettingsCarryNoteSide{kSettingsLeft, -405, 1000, 44};
constexpr Place kSettingsGhostRowSide{kSettingsRight, 370, 1000, 170};
constexpr Place kSettingsSlideCaptionSide{kSettingsRight, 260, 900, 60};
constexpr Place kSettingsSlidePlaceSide{kSettingsRight, 50, 560, 320};
constexpr Place kSettingsSlideTextSide{kSettingsRight, -170, 1000, 90};
constexpr float kSettingsFootSide = -360;
constexpr Place kSettingsControlsOpenerSide{kSettingsRight - 375, kSettingsFootSide, 280, 140};
constexpr Place kSettingsCloseSide{kSettingsRight, kSettingsFootSide, 420, 140};
constexpr Place kSettingsAccessOpenerSide{kSettingsRight + 375, kSettingsFootSide, 280, 140};

const std::string kMusicLabel = "Music";
const std::string kEffectsLabel = "Effects";
const std::string kSwitchOn = "On";
const std::string kHowToPlay = "How to play";
const std::string kPrivacyLabel = "Privacy policy";
const std::string kWebsiteLabel = "Website";

// ------------------------------------------------------------------------------------------------

// A mute switch beside the row's slider; its caption says whether the sound is on.
eng::Text& MuteSwitch(eng::Slider& slider, const std::string& binding, std::function<void()> flip) {
    eng::GameObject& row = slider.transform().parent()->gameObject();
    eng::Button& b = SoundingButton(row, "Mute", kRowSwitch, kSwitchOn, kButtonSize, kTabColor);
    b.Bind(binding, std::move(flip));
    return LabelOf(b);
}

eng::Slider& VolumeRow(eng::GameObject& panel, const std::string& name, Place at, Place side,
                       const std::string& label) {
    eng::GameObject& row = MakeImage(panel, name, at, kRowColor, kCard).gameObject();
    PlaceOnSide(row, side);
    MakeText(row, "Label", kSettingsRowLabel, label, kButtonSize, kLabelColor, eng::TextAnchor::MiddleLeft);
    auto& slider = MakeRect(row, "Slider", kRowSlider).AddComponent<eng::Slider>();
    slider.SetMinValue(kQuietest);
    slider.SetMaxValue(kLoudest);
    slider.travel = eng::Slider::Travel::Decibels;  // the handle moves as loudness sounds
    return slider;
}

// The replays' row: the page of kept replays, and the switch that says whether ghosts run and
// turns them on or off.
void GhostRow(eng::GameObject& panel, eng::GameObject& canvas) {
    eng::GameObject& row = MakeImage(panel, "Ghost", kGhostRow, kRowColor, kCard).gameObject();
    PlaceOnSide(row, kSettingsGhostRowSide);
    eng::GameObject& replays = BuildReplaysPanel(canvas);
    SoundingButton(row, "Replays", kReplaysOpener, kReplaysLabel, kButtonSize, kNavColor)
        .Bind("GameObject.SetActive", [&replays] { replays.SetActive(true); });
    eng::Button& b = SoundingButton(row, "Switch", kGhostSwitch, kGhostOn, kButtonSize, kTabColor);
    eng::Text* label = &LabelOf(b);
    auto show = [label] { label->text = game::GhostRace::SwitchedOn() ? kGhostOn : kGhostOff; };
    b.Bind("GhostRace.Switch", [show] {
        game::GhostRace::SetSwitchedOn(!game::GhostRace::SwitchedOn());
        show();
    });
    // Read afresh each time the panel opens (an imported progress may have changed it).
    row.AddComponent<OptionLabels>().refresh = show;
}

}  // namespace

eng::GameObject& BuildSettingsPanel(eng::GameObject& canvas, game::MainMenuUpdated& menu) {
    eng::GameObject& panel =
        Panel(canvas, "SettingsPanel", kSettingsTitle, kSettingsTitleSide, kSettingsCloseSide);

    menu.mixer = &eng::Engine::Current().audio().mixer();
    menu.volumeSlider = &VolumeRow(panel, "Music", kMusicRow, kSettingsMusicRowSide, kMusicLabel);
    menu.volumeSlider->Bind("MainMenuUpdated.SetVolume", [&menu](float) { menu.SetVolume(); });
    menu.sfxSlider = &VolumeRow(panel, "Effects", kEffectsRow, kSettingsEffectsRowSide, kEffectsLabel);
    menu.sfxSlider->Bind("MainMenuUpdated.SetSFXVolume", [&menu](float) { menu.SetSFXVolume(); });
    menu.musicSwitchText = &MuteSwitch(*menu.volumeSlider, "MainMenuUpdated.ToggleMusicMute",
                                       [&menu] { menu.ToggleMusicMute(); });
    menu.sfxSwitchText =
        &MuteSwitch(*menu.sfxSlider, "MainMenuUpdated.ToggleSFXMute", [&menu] { menu.ToggleSFXMute(); });

    GhostRow(panel, canvas);

    PlaceOnSide(
        MakeText(panel, "HowToPlay", kSlideCaption, kHowToPlay, kButtonSize, kTitleColor).gameObject(),
        kSettingsSlideCaptionSide);
    auto& show = panel.AddComponent<game::ImageTransition>();
    show.sprites = kSlides;
    eng::Image& back = MakeImage(panel, "SlideBack", kSlidePlace, kSlideColor);
    back.color.a = 0;  // fades in over the front picture's fade-out
    PlaceOnSide(back.gameObject(), kSettingsSlidePlaceSide);
    eng::Image& front = MakeImage(panel, "SlideFront", kSlidePlace, kSlideColor);
    PlaceOnSide(front.gameObject(), kSettingsSlidePlaceSide);
    show.frontImage = &front;
    show.backImage = &back;
    eng::GameObject& slideText =
        MakeText(panel, "SlideText", kSlideText, "", kBodySize, kValueColor).gameObject();
    PlaceOnSide(slideText, kSettingsSlideTextSide);
    auto& caption = slideText.AddComponent<SlideCaption>();
    caption.front = &front;
    caption.back = &back;
    caption.captions = kSlideTexts;

    auto& links = panel.AddComponent<game::Links>();
    eng::Button& privacy =
        SoundingButton(panel, "Privacy", kPrivacyButton, kPrivacyLabel, kButtonSize, kTabColor);
    privacy.Bind("Links.OpenURL", [&links] { links.OpenURL(kPrivacyLink); });
    PlaceOnSide(privacy.gameObject(), kSettingsPrivacySide);
    eng::Button& website =
        SoundingButton(panel, "Website", kWebsiteButton, kWebsiteLabel, kButtonSize, kTabColor);
    website.Bind("Links.OpenURL", [&links] { links.OpenURL(kWebsiteLink); });
    PlaceOnSide(website.gameObject(), kSettingsWebsiteSide);

    if (game::ProgressCarry::Available()) {
        auto& carry = panel.AddComponent<game::ProgressCarry>();
        carry.statusText = &MakeText(panel, "ProgressNote", kCarryNote, "", kNoteSize, kLabelColor);
        PlaceOnSide(carry.statusText->gameObject(), kSettingsCarryNoteSide);
        eng::Button& exporter =
            SoundingButton(panel, "ExportProgress", kExportButton, kExportLabel, kDeviceLabelSize, kTabColor);
        exporter.Bind("ProgressCarry.ExportProgress", [&carry] { carry.ExportProgress(); });
        PlaceOnSide(exporter.gameObject(), kSettingsExportSide);
        eng::Button& importer =
            SoundingButton(panel, "ImportProgress", kImportButton, kImportLabel, kDeviceLabelSize, kTabColor);
        importer.Bind("ProgressCarry.ImportProgress", [&carry] { carry.ImportProgress(); });
        PlaceOnSide(importer.gameObject(), kSettingsImportSide);
    }
    if (game::ScreenMode::Available()) {
        auto& mode = panel.AddComponent<game::ScreenMode>();
        eng::Button& full = SoundingButton(panel, "FullScreen", kFullScreenButton, game::ScreenMode::kLabel,
                                           kDeviceLabelSize, kTabColor);
        full.Bind("ScreenMode.ToggleFullScreen", [&mode] { mode.ToggleFullScreen(); });
        PlaceOnSide(full.gameObject(), kSettingsFullScreenSide);
    }
    // The pages lie over the settings; each closes back to them.
    eng::GameObject& controls = BuildControlsPanel(canvas);
    eng::Button& openControls =
        SoundingButton(panel, "Controls", kControlsOpener, kControlsLabel, kOpenerSize, kNavColor);
    openControls.Bind("GameObject.SetActive", [&controls] { controls.SetActive(true); });
    PlaceOnSide(openControls.gameObject(), kSettingsControlsOpenerSide);
    eng::GameObject& access = BuildAccessibilityPanel(canvas);
    eng::Button& openAccess =
        SoundingButton(panel, "Accessibility", kAccessOpener, kAccessLabel, kOpenerSize, kNavColor);
    openAccess.Bind("GameObject.SetActive", [&access] { access.SetActive(true); });
    PlaceOnSide(openAccess.gameObject(), kSettingsAccessOpenerSide);
    return panel;
}

}  // namespace content::menu
