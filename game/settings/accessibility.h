#pragma once
// The player's comfort options (reduced motion, haptics, the assist mode's game speed and longer
// offers, tap zones), read from the preference store. Every piece that moves the camera, flashes,
// slides a panel, makes particles, vibrates or times an offer asks here, and nowhere else.
namespace game {

class Accessibility {
public:
    // What the device says before the player has chosen: the browser's prefers-reduced-motion,
    // and whether it can vibrate at all. The platform sets them once at start-up.
    struct DeviceDefaults {
        bool reducedMotion = false;
        bool canVibrate = false;
    };
    static void SetDeviceDefaults(DeviceDefaults d);
    static DeviceDefaults deviceDefaults();

    // No camera shake, no full-screen flash, panel motion and particles toned down. Stored as
    // "ReducedMotion" (1 on, 0 off); unset, it follows the device.
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    // How much of the usual motion to keep (panel slides, particle counts): 1, or a small share
    // with reduced motion.
    static float MotionScale();
    static constexpr float kReducedMotionScale = 0.25f;

    // A short pulse on a crash and a purchase, where the device can vibrate. "Haptics"; unset, on
    // wherever the device can.
    static bool Haptics();
    static void SetHaptics(bool on);
    // A short pulse (a crash, a purchase) when haptics are on.
    static void Pulse();
    static constexpr int kPulseMilliseconds = 40;

    // The assist mode's game speed in percent: 100 (the game as made), 85 or 70. "AssistSpeed";
    // any other stored value reads as 100.
    static int GameSpeedPercent();
    static void SetGameSpeedPercent(int percent);
    static constexpr int kSpeeds[] = {100, 85, 70};
    // The engine's time scale for a run: the game speed as a fraction.
    static float TimeScale() { return static_cast<float>(GameSpeedPercent()) / 100.0f; }
    // "More time to decide": the continue and booster offers stay up twice as long.
    // "AssistMoreTime" (1 on).
    static bool MoreTime();
    static void SetMoreTime(bool on);
    static float DecideTimeFactor() { return MoreTime() ? 2.0f : 1.0f; }
    // Either assist is on: a best made so is kept apart from the usual one.
    static bool AssistOn() { return GameSpeedPercent() != 100 || MoreTime(); }

    // Taps instead of swipes: the left and right thirds change lane, the middle third's top half
    // jumps and its bottom half rolls. "TapZones" (1 on).
    static bool TapZones();
    static void SetTapZones(bool on);
};

}  // namespace game
