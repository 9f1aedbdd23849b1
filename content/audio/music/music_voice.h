#pragma once
// Private to content/.
// One sounding note of the band: a drum hit, a bass note, a pad tone, a lead note or a pluck of
// the power-up layer, with its own oscillator, filter and envelope.
#include <cstdint>

namespace content::music {

enum class Instrument : std::uint8_t {
    Kick,
    Snare,
    HatClosed,
    HatOpen,
    Bass,
    Pad,
    Stab,
    LeadSquare,
    LeadSaw,
    LeadFlute,
    Pluck
};

class Voice {
public:
    // gate: seconds the note is held before it is released.
    void Start(Instrument kind, double hz, double gate, float gain, std::uint32_t noiseSeed);
    bool active() const { return active_; }
    double age() const { return t_; }
    // The next sample.
    float Next(double sampleRate);

private:
    float Noise();
    double Envelope() const;

    Instrument kind_ = Instrument::Kick;
    bool active_ = false;
    double hz_ = 0, gate_ = 0, t_ = 0;
    double phase_ = 0, phase2_ = 0;
    float gain_ = 0;
    float lp_ = 0, lp2_ = 0;
    std::uint32_t noise_ = 1;
};

}  // namespace content::music
