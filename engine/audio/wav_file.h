#pragma once
// 16-bit mono PCM WAV files: written by the sound export, read back by its checks.
#include <string>
#include <vector>

namespace eng {

// Samples are clamped to [-1, 1]. Empty on success, otherwise what went wrong, naming the file.
std::string WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

struct WavData {
    std::vector<float> samples;
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
};
// Reads a PCM WAV file (16-bit mono or not: the header says what it is). Empty on success.
std::string ReadWav(const std::string& path, WavData& out);

}  // namespace eng
