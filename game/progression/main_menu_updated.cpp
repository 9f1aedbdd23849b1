/*
 * The store, the mixer and the widgets are kept in step here. Start moves the stored levels into
 * the sliders, then runs the same setters that apply and store a level, restores the mute switches
 * and finally writes their captions. Level and mute are stored under separate keys, so unmuting
 * brings back the level the slider shows.
 */
#include "game/progression/main_menu_updated.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/schema/pref_keys.h"

namespace game {

void MainMenuUpdated::Start() {
    // Must come before SetVolume and SetSFXVolume: they read the sliders and write what they find
    // back to the store, so a slider not yet loaded would replace the saved level. With nothing
    // saved the level is 0 decibels, which is unchanged loudness.
    if (volumeSlider) volumeSlider->SetValue(eng::PlayerPrefs::GetFloat(keys::Music, 0.0f));
    if (sfxSlider) sfxSlider->SetValue(eng::PlayerPrefs::GetFloat(keys::SFX, 0.0f));
    SetVolume();
    SetSFXVolume();
    if (mixer) {
        mixer->SetMuted("music", eng::PlayerPrefs::GetInt(keys::MusicMuted, 0) != 0);
        mixer->SetMuted("SFX", eng::PlayerPrefs::GetInt(keys::SFXMuted, 0) != 0);
    }
    ShowSwitches();
}

void MainMenuUpdated::ShowSwitches() {
    if (!mixer) return;
    // The caption tells whether the sound is on, so a muted group reads "Off". It is taken from
    // the mixer, so call this after SetMuted.
    if (musicSwitchText) musicSwitchText->text = mixer->IsMuted("music") ? "Off" : "On";
    if (sfxSwitchText) sfxSwitchText->text = mixer->IsMuted("SFX") ? "Off" : "On";
}

void MainMenuUpdated::ToggleMusicMute() {
    if (!mixer) return;
    // The new state is the opposite of the mixer's, not of the stored value; the store then
    // follows, with 1 for muted.
    const bool muted = !mixer->IsMuted("music");
    mixer->SetMuted("music", muted);
    eng::PlayerPrefs::SetInt(keys::MusicMuted, muted ? 1 : 0);
    ShowSwitches();
}

void MainMenuUpdated::ToggleSFXMute() {
    if (!mixer) return;
    const bool muted = !mixer->IsMuted("SFX");
    mixer->SetMuted("SFX", muted);
    eng::PlayerPrefs::SetInt(keys::SFXMuted, muted ? 1 : 0);
    ShowSwitches();
}

void MainMenuUpdated::EnableMissionMenu() {
    if (missionMenuPanel) missionMenuPanel->SetActive(true);
}

void MainMenuUpdated::EnableStorePanel() {
    if (storeMenuPanel) storeMenuPanel->SetActive(true);
}

void MainMenuUpdated::LoadCharacterSelection() {
    eng::SceneManager::LoadScene("Character Selection 2");
}

// The slider's value goes to the mixer unchanged: the sliders' range is in decibels.
void MainMenuUpdated::SetVolume() {
    // Without a slider the saved level is left alone; without a mixer it is still stored.
    if (!volumeSlider) return;
    if (mixer) mixer->SetFloat("music", volumeSlider->value());
    eng::PlayerPrefs::SetFloat(keys::Music, volumeSlider->value());
}

void MainMenuUpdated::SetSFXVolume() {
    if (!sfxSlider) return;
    if (mixer) mixer->SetFloat("SFX", sfxSlider->value());
    eng::PlayerPrefs::SetFloat(keys::SFX, sfxSlider->value());
}

void MainMenuUpdated::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(missionMenuPanel, "MainMenuUpdated.missionMenuPanel")
        .Require(mixer, "MainMenuUpdated.mixer")
        .Require(musicSwitchText, "MainMenuUpdated.musicSwitchText")
        .Require(sfxSlider, "MainMenuUpdated.sfxSlider")
        .Require(sfxSwitchText, "MainMenuUpdated.sfxSwitchText")
        .Require(storeMenuPanel, "MainMenuUpdated.storeMenuPanel")
        .Require(volumeSlider, "MainMenuUpdated.volumeSlider");
}

}  // namespace game
