#pragma once
// The game's sounds, synthesized at start-up so the game needs no audio files.
#include <string>

#include "engine/audio/audio_clip.h"

namespace content {

inline constexpr int kSynthSampleRate = 44100;

// 44.1 kHz mono clips named after their sound: "MainTheme" (an 8-second tune that loops
// seamlessly) and the short effects "ButtonClick", "Jump", "Roll", "GameOver", "PickUp",
// "PickPlayAgain", "PowerUp", "PowerDown", "CarHorn". Each is made once per process and then
// shared; an unknown name gives null.
eng::AudioClipPtr SynthesizeClip(const std::string& name);
// Starts making every clip on threads of its own, so the work overlaps the rest of start-up;
// SynthesizeClip then waits for the one it asks for.
void StartSynthesizingClips();

}  // namespace content
