/*
 * Answers each comfort question from the preference store at the moment of the call, so what a
 * setter writes holds from the next call on. The device's own defaults sit in memory and decide
 * where the player has made no choice.
 */
#include "game/settings/accessibility.h"

#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "game/schema/pref_keys.h"

namespace game {

namespace {

Accessibility::DeviceDefaults device;

// 1 on, 0 off; anything else (unset) is the fallback.
bool Switch(const char* key, bool fallback) {
    // The default must be neither 0 nor 1, or an unset key would pass for a choice and the
    // fallback would not apply.
    const int v = eng::PlayerPrefs::GetInt(key, -1);
    return v == 0 || v == 1 ? v == 1 : fallback;
}

}  // namespace

void Accessibility::SetDeviceDefaults(DeviceDefaults d) {
    device = d;
}

Accessibility::DeviceDefaults Accessibility::deviceDefaults() {
    return device;
}

bool Accessibility::ReducedMotion() {
    return Switch(keys::ReducedMotion, device.reducedMotion);
}

void Accessibility::SetReducedMotion(bool on) {
    eng::PlayerPrefs::SetInt(keys::ReducedMotion, on ? 1 : 0);
}

float Accessibility::MotionScale() {
    return ReducedMotion() ? kReducedMotionScale : 1.0f;
}

bool Accessibility::Haptics() {
    // canVibrate starts false, so haptics stay off until SetDeviceDefaults has run, whatever is
    // stored.
    return device.canVibrate && Switch(keys::Haptics, true);
}

void Accessibility::SetHaptics(bool on) {
    eng::PlayerPrefs::SetInt(keys::Haptics, on ? 1 : 0);
}

void Accessibility::Pulse() {
    if (Haptics()) eng::Engine::Current().Vibrate(kPulseMilliseconds);
}

int Accessibility::GameSpeedPercent() {
    const int v = eng::PlayerPrefs::GetInt(keys::AssistSpeed, 100);
    // The setter stores any percent; a stored 90 matches no entry here and reads as 100.
    for (int s : kSpeeds)
        if (v == s) return s;
    return 100;
}

void Accessibility::SetGameSpeedPercent(int percent) {
    eng::PlayerPrefs::SetInt(keys::AssistSpeed, percent);
}

bool Accessibility::MoreTime() {
    return Switch(keys::AssistMoreTime, false);
}

void Accessibility::SetMoreTime(bool on) {
    eng::PlayerPrefs::SetInt(keys::AssistMoreTime, on ? 1 : 0);
}

bool Accessibility::TapZones() {
    return Switch(keys::TapZones, false);
}

void Accessibility::SetTapZones(bool on) {
    eng::PlayerPrefs::SetInt(keys::TapZones, on ? 1 : 0);
}

}  // namespace game
