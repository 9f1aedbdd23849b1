#pragma once
// `trilane --export-sounds DIR`: every registered clip, and each arrangement of the theme
// (MainTheme-menu.wav, MainTheme-road.wav...), written as 16-bit mono WAV files to listen to.
#include <string>
#include <vector>

namespace content {

// Creates DIR if needed. Empty on success, otherwise what went wrong, naming the file; the
// files written so far go to `written` (their names, without DIR).
std::string ExportSounds(const std::string& dir, std::vector<std::string>* written = nullptr);

// The samples of one arrangement, as the theme plays it from its start: one pass through its
// sections (the sting and a second of its echo).
std::vector<float> RenderArrangement(int arrangement);

}  // namespace content
