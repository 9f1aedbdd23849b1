#pragma once
// The game's sounds, synthesized at start-up so the game needs no audio files.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content::music {
class MusicSynth;
}

namespace content {

inline constexpr int kSynthSampleRate = 44100;

inline constexpr const char* kThemeName = "MainTheme";

// "LootOpen" rattles while the box shakes, pops as it bursts at this many seconds and sparkles as
// the reward shows: the shop's opening is drawn to the same beat.
inline constexpr double kLootOpenBurstSeconds = 0.46;

// 44.1 kHz mono clips named after their sound: the short effects ("ButtonClick", "Jump",
// "Roll", "GameOver", "PickUp", ...), each made once per process and then shared, and
// "MainTheme", a clip without samples whose stream is Music(). An unknown name gives null.
eng::AudioClipPtr SynthesizeClip(const std::string& name);
// Starts making every clip on threads of its own, so the work overlaps the rest of start-up;
// SynthesizeClip then waits for the one it asks for.
void StartSynthesizingClips();
// The clip SynthesizeClip makes, but where there are no threads (the page) it comes back without
// its samples, to be made in place by MakeNextClip between frames: the sounds never hold up the
// first frame. Playing a clip before it is made plays nothing; SynthesizeClip makes it at once.
eng::AudioClipPtr SynthesizeClipSoon(const std::string& name);
// Makes the oldest clip SynthesizeClipSoon left without samples; false when none is left.
bool MakeNextClip();
// The names of the effects SynthesizeClip makes (the theme is not one of them).
std::vector<std::string> SynthesizedEffectNames();

// The process's one music synthesizer: the theme's stream. What it plays follows the screen
// (content/audio/music/music_director.h).
std::shared_ptr<music::MusicSynth> Music();

}  // namespace content
