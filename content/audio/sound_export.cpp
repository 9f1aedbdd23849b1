/*
 * Renders sounds to disk without playing them. ExportSounds makes the folder, writes the clips in
 * registry order, then runs RenderArrangement for each arrangement. The first failed write ends
 * the export and leaves the earlier files in place.
 */
#include "content/audio/sound_export.h"

#include <filesystem>
#include <system_error>

#include "content/audio/music/music_score.h"
#include "content/audio/music/music_synth.h"
#include "content/audio/sound_registry.h"
#include "content/audio/synth_clips.h"
#include "engine/audio/wav_file.h"

namespace content {

namespace {

// What a sting's tail rings on for after its last bar.
constexpr double kStingTail = 1.5;

}  // namespace

std::vector<float> RenderArrangement(int arrangement) {
    const auto a = static_cast<music::Arrangement>(arrangement);
    const music::Score& score = music::ScoreOf(a);
    double seconds = music::SecondsOf(score) + (score.loops ? 0 : kStingTail);
    std::vector<float> out(static_cast<std::size_t>(seconds * kSynthSampleRate));
    // A synthesizer of its own, started at full level, so the file is the arrangement alone.
    music::MusicSynth synth(a, kSynthSampleRate);
    // Any block size gives the same samples here, as the target arrangement never changes; the
    // last block is cut to what is left.
    constexpr std::size_t kBlock = 4096;
    for (std::size_t at = 0; at < out.size(); at += kBlock)
        synth.Render(out.data() + at, std::min(kBlock, out.size() - at));
    return out;
}

std::string ExportSounds(const std::string& dir, std::vector<std::string>* written) {
    if (dir.empty()) return "--export-sounds needs a folder";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The folder itself is tested, not ec, so one that already exists passes.
    if (!std::filesystem::is_directory(dir))
        return dir + ": cannot be made a folder" + (ec ? " (" + ec.message() + ")" : "");
    auto write = [&](const std::string& name, const std::vector<float>& samples) -> std::string {
        std::string err = eng::WriteWav(dir + "/" + name, samples, kSynthSampleRate);
        if (err.empty() && written) written->push_back(name);
        return err;
    };
    for (const std::string& name : RegisteredSoundNames()) {
        if (name == kThemeName) continue;  // made while it plays: its arrangements follow
        eng::AudioClipPtr clip = SynthesizeClip(name);
        // A registered name with no maker is skipped without an error and is not listed in
        // `written`.
        if (!clip) continue;
        if (std::string err = write(name + ".wav", clip->samples); !err.empty()) return err;
    }
    // Relies on the enumerators running from 0 without gaps; a new one is exported only once
    // kArrangementCount is raised.
    for (int a = 0; a < music::kArrangementCount; ++a) {
        std::string name = std::string(kThemeName) + "-" +
                           music::ArrangementName(static_cast<music::Arrangement>(a)) + ".wav";
        if (std::string err = write(name, RenderArrangement(a)); !err.empty()) return err;
    }
    return "";
}

}  // namespace content
