// The settings panel: music and effects volume, a how-to-play slideshow and the game's links.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/menu/controls_page.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_theme.h"
#include "content/menu/slide_caption.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "game/progression/image_transition.h"
#include "game/progression/links.h"
#include "game/progression/main_menu_updated.h"
#include "game/progression/progress_carry.h"
#include "game/progression/screen_mode.h"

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

// The slideshow: pictures the renderer draws, four seconds each with the default timing.
const std::vector<std::string> kSlides{"tip_lanes", "tip_jump", "tip_coins"};
constexpr Place kSlideCaption{0, 200, 900, 70};
constexpr Place kSlidePlace{0, -60, 720, 420};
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

eng::Slider& VolumeRow(eng::GameObject& panel, const std::string& name, Place at, const std::string& label) {
    eng::GameObject& row = MakeImage(panel, name, at, kRowColor, kCard).gameObject();
    MakeText(row, "Label", kSettingsRowLabel, label, kButtonSize, kLabelColor, eng::TextAnchor::MiddleLeft);
    auto& slider = MakeRect(row, "Slider", kRowSlider).AddComponent<eng::Slider>();
    slider.SetMinValue(kQuietest);
    slider.SetMaxValue(kLoudest);
    slider.travel = eng::Slider::Travel::Decibels;  // the handle moves as loudness sounds
    return slider;
}

}  // namespace

eng::GameObject& BuildSettingsPanel(eng::GameObject& canvas, game::MainMenuUpdated& menu) {
    eng::GameObject& panel = Panel(canvas, "SettingsPanel", kSettingsTitle);

    menu.mixer = &eng::Engine::Current().audio().mixer();
    menu.volumeSlider = &VolumeRow(panel, "Music", kMusicRow, kMusicLabel);
    menu.volumeSlider->Bind("MainMenuUpdated.SetVolume", [&menu](float) { menu.SetVolume(); });
    menu.sfxSlider = &VolumeRow(panel, "Effects", kEffectsRow, kEffectsLabel);
    menu.sfxSlider->Bind("MainMenuUpdated.SetSFXVolume", [&menu](float) { menu.SetSFXVolume(); });
    menu.musicSwitchText = &MuteSwitch(*menu.volumeSlider, "MainMenuUpdated.ToggleMusicMute",
                                       [&menu] { menu.ToggleMusicMute(); });
    menu.sfxSwitchText =
        &MuteSwitch(*menu.sfxSlider, "MainMenuUpdated.ToggleSFXMute", [&menu] { menu.ToggleSFXMute(); });

    MakeText(panel, "HowToPlay", kSlideCaption, kHowToPlay, kButtonSize, kTitleColor);
    auto& show = panel.AddComponent<game::ImageTransition>();
    show.sprites = kSlides;
    eng::Image& back = MakeImage(panel, "SlideBack", kSlidePlace, kSlideColor);
    back.color.a = 0;  // fades in over the front picture's fade-out
    eng::Image& front = MakeImage(panel, "SlideFront", kSlidePlace, kSlideColor);
    show.frontImage = &front;
    show.backImage = &back;
    auto& caption = MakeText(panel, "SlideText", kSlideText, "", kBodySize, kValueColor)
                        .gameObject()
                        .AddComponent<SlideCaption>();
    caption.front = &front;
    caption.back = &back;
    caption.captions = kSlideTexts;

    auto& links = panel.AddComponent<game::Links>();
    SoundingButton(panel, "Privacy", kPrivacyButton, kPrivacyLabel, kButtonSize, kTabColor)
        .Bind("Links.OpenURL", [&links] { links.OpenURL(kPrivacyLink); });
    SoundingButton(panel, "Website", kWebsiteButton, kWebsiteLabel, kButtonSize, kTabColor)
        .Bind("Links.OpenURL", [&links] { links.OpenURL(kWebsiteLink); });

    if (game::ProgressCarry::Available()) {
        auto& carry = panel.AddComponent<game::ProgressCarry>();
        carry.statusText = &MakeText(panel, "ProgressNote", kCarryNote, "", kNoteSize, kLabelColor);
        SoundingButton(panel, "ExportProgress", kExportButton, kExportLabel, kDeviceLabelSize, kTabColor)
            .Bind("ProgressCarry.ExportProgress", [&carry] { carry.ExportProgress(); });
        SoundingButton(panel, "ImportProgress", kImportButton, kImportLabel, kDeviceLabelSize, kTabColor)
            .Bind("ProgressCarry.ImportProgress", [&carry] { carry.ImportProgress(); });
    }
    if (game::ScreenMode::Available()) {
        auto& mode = panel.AddComponent<game::ScreenMode>();
        SoundingButton(panel, "FullScreen", kFullScreenButton, game::ScreenMode::kLabel, kDeviceLabelSize,
                       kTabColor)
            .Bind("ScreenMode.ToggleFullScreen", [&mode] { mode.ToggleFullScreen(); });
    }
    // The pages lie over the settings; each closes back to them.
    eng::GameObject& controls = BuildControlsPanel(canvas);
    SoundingButton(panel, "Controls", kControlsOpener, kControlsLabel, kOpenerSize, kNavColor)
        .Bind("GameObject.SetActive", [&controls] { controls.SetActive(true); });
    eng::GameObject& access = BuildAccessibilityPanel(canvas);
    SoundingButton(panel, "Accessibility", kAccessOpener, kAccessLabel, kOpenerSize, kNavColor)
        .Bind("GameObject.SetActive", [&access] { access.SetActive(true); });
    return panel;
}

}  // namespace content::menu
