#pragma once
// Private to content/.
// One arrangement as it plays: a step sequencer that walks its sections sixteenth by sixteenth,
// starts the band's notes and mixes their voices, and a level that fades in or out.
#include <array>
#include <cstdint>

#include "content/audio/music/music_score.h"
#include "content/audio/music/music_voice.h"

namespace content::music {

class MusicPlayer {
public:
    // From the first bar; fades in over fadeSeconds (0: at full level at once).
    void Start(Arrangement a, double sampleRate, double fadeSeconds);
    void FadeOut(double seconds);
    bool active() const { return active_; }
    bool fadingOut() const { return fadingOut_; }
    Arrangement arrangement() const { return arrangement_; }
    double bpm() const { return score_ ? score_->bpm : 120; }

    // The next sample of the dry mix; adds what goes to the delay and the reverb. `power` (0 to 1)
    // is how far the power-up layer has joined.
    float Next(float power, float& delaySend, float& reverbSend);

private:
    struct Sends {
        float delay = 0, reverb = 0;
    };
    void Step();
    void PlanLead(const Section& sec, int barInSection, int key, const Chord& chord);
    void Play(Instrument kind, int midi, double gateSteps, float gain, Sends sends);
    void PlayHz(Instrument kind, double hz, double gateSteps, float gain, Sends sends);

    const Score* score_ = nullptr;
    Arrangement arrangement_ = Arrangement::Menu;
    bool active_ = false, fadingOut_ = false, finished_ = false;
    double rate_ = 44100;
    double samplesPerStep_ = 0, untilStep_ = 0;
    std::int64_t step_ = 0;
    float gain_ = 0, gainStep_ = 0;
    float power_ = 0;
    std::uint32_t noiseSeed_ = 1;

    static constexpr int kVoices = 40;
    std::array<Voice, kVoices> voices_{};
    std::array<Sends, kVoices> sends_{};

    // The bar's melody: a MIDI note (or -1 for none) and a length in steps at each step.
    std::array<int, 16> leadNote_{};
    std::array<int, 16> leadSteps_{};
    int leadDegree_ = 7;
};

}  // namespace content::music
