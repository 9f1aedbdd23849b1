#pragma once
// The newer main menu: opens the missions and store panels, loads its character shop, and holds
// the music and effects volume sliders, applied to the mixer and stored at every menu start.
#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace eng {
class AudioMixer;
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

class MainMenuUpdated : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::GameObject* missionMenuPanel = nullptr;
    eng::GameObject* storeMenuPanel = nullptr;
    eng::Slider* volumeSlider = nullptr;  // music level in decibels
    eng::Slider* sfxSlider = nullptr;     // effects level in decibels
    eng::AudioMixer* mixer = nullptr;
    // The mute switches' captions ("On" / "Off"), beside the sliders.
    eng::Text* musicSwitchText = nullptr;
    eng::Text* sfxSwitchText = nullptr;

    void Start() override;

    void EnableMissionMenu();
    void EnableStorePanel();
    void LoadCharacterSelection();  // "Character Selection 2"

    void SetVolume();     // mixer "music" and the key "music"
    void SetSFXVolume();  // mixer "SFX" and the key "SFX"
    // Flip a mute switch: the mixer's group falls silent (or sounds again) and the switch is
    // stored under "musicMuted" / "SFXMuted"; the slider's level is left alone.
    void ToggleMusicMute();
    void ToggleSFXMute();

private:
    void ShowSwitches();
};

}  // namespace game
