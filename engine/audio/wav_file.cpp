/*
 * Writes float samples as a 16-bit mono WAV file and reads PCM files back. Writing builds the
 * whole file in memory, header first, and saves it in one go; reading loads the whole file and
 * walks its chunks until it meets the data. Both report failure as a sentence and success as an
 * empty string. A failed read may leave the output partly filled.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

// Lowest byte first, whatever the machine's byte order. The caller must make sure four bytes exist
// at `at`.
std::uint32_t Get32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::uint16_t Get16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

std::string WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The size leaves out the first 8 bytes of the 44-byte header: 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, at two bytes a sample: 44100 Hz gives 88200.
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float v : samples) {
        // 0.5 becomes 16383.5 and rounds to 16384; -1 becomes -32767, so -32768 is never written.
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return path + ": cannot be written (" + std::strerror(errno) + ")";
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closing flushes the buffer, so the check below also catches errors that only appear then.
    f.close();
    if (!f) return path + ": writing failed (" + std::strerror(errno) + ")";
    return "";
}

std::string ReadWav(const std::string& path, WavData& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return path + ": cannot be read";
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
        return path + ": not a WAV file";
    std::size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= s.size()) {
        std::string id = s.substr(at, 4);
        std::size_t size = Get32(s, at + 4);
        std::size_t body = at + 8;
        if (body + size > s.size()) return path + ": chunk '" + id + "' runs past the end";
        if (id == "fmt ") {
            // The size test also guards the reads below, which reach byte 15 of the chunk.
            if (size < 16 || Get16(s, body) != 1) return path + ": not PCM";
            out.channels = Get16(s, body + 2);
            out.sampleRate = static_cast<int>(Get32(s, body + 4));
            out.bitsPerSample = Get16(s, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return path + ": data before the format";
            if (out.bitsPerSample != 16) return path + ": not 16-bit";
            // An odd last byte is dropped. Samples of several channels stay interleaved.
            out.samples.resize(size / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] =
                    static_cast<float>(static_cast<std::int16_t>(Get16(s, body + 2 * i))) / 32768.0f;
            return "";
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    return path + ": no data chunk";
}

}  // namespace eng
