/*
 * Turns one note into samples. Start clears the clock, phases and filters; each call to Next moves
 * them on by one sample and returns the result. The instrument picks the oscillator, the one-pole
 * filtering and the level curve. Drums and plucks fade by their own exponentials and stop at fixed
 * times, while bass, pads, stabs and leads follow Envelope and stop once gate and release have
 * passed. A stopped voice gives 0 until it is started again.
 */
#include "content/audio/music/music_voice.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"

namespace content::music {

namespace {

constexpr double kTwoPi = 2 * eng::kPi;

// Attack, decay to a sustain level, release after the gate: seconds and a level.
struct Shape {
    double attack, decay, sustain, release;
};

Shape ShapeOf(Instrument k) {
    switch (k) {
        case Instrument::Bass:
            return {0.004, 0.12, 0.65, 0.06};
        case Instrument::Pad:
            return {0.09, 0.5, 0.55, 0.45};
        case Instrument::Stab:
            return {0.003, 0.12, 0.25, 0.08};
        case Instrument::LeadSquare:
            return {0.008, 0.18, 0.6, 0.12};
        case Instrument::LeadSaw:
            return {0.006, 0.2, 0.55, 0.1};
        case Instrument::LeadFlute:
            return {0.04, 0.25, 0.7, 0.2};
        case Instrument::Pluck:
            return {0.002, 0.18, 0.0, 0.05};
        default:
            return {0.001, 0.0, 1.0, 0.0};  // drums: their own curves below
    }
}

// A rising sawtooth in [-1, 1] with its jump smoothed over a sample (fewer aliases).
double PolyBlepSaw(double phase, double inc) {
    double t = phase / kTwoPi;
    double dt = inc / kTwoPi;
    double v = 2 * t - 1;
    // Within a sample of the jump the ramp is bent so that both sides meet at 0: at t = 0, v = -1
    // - (0 - 1) = 0. At x = 1 the correction has faded to nothing.
    if (t < dt) {
        double x = t / dt;
        v -= x + x - x * x - 1;
    } else if (t > 1 - dt) {
        double x = (t - 1) / dt;
        v -= x * x + x + x + 1;
    }
    return v;
}

// Takes off a single turn, so a step must stay under one turn: the pitch has to be below the
// sample rate.
double Wrap(double phase) {
    return phase >= kTwoPi ? phase - kTwoPi : phase;
}

}  // namespace

void Voice::Start(Instrument kind, double hz, double gate, float gain, std::uint32_t noiseSeed) {
    kind_ = kind;
    hz_ = hz;
    gate_ = gate;
    gain_ = gain;
    t_ = 0;
    phase_ = phase2_ = 0;
    lp_ = lp2_ = 0;
    // Xorshift can never leave 0, so the lowest bit is forced on. Seeds 2 and 3 therefore give the
    // same noise.
    noise_ = noiseSeed | 1u;
    active_ = true;
}

float Voice::Noise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    // The top 24 bits over 2^23 run from 0 to just under 2, which puts the result in [-1, 1).
    return static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

double Voice::Envelope() const {
    Shape s = ShapeOf(kind_);
    double level;
    if (t_ < s.attack)
        level = t_ / s.attack;
    else if (t_ < s.attack + s.decay)
        level = 1 - (1 - s.sustain) * (t_ - s.attack) / s.decay;
    else
        level = s.sustain;
    if (t_ > gate_) {
        // The release scales a level that still follows attack or decay, so an early gate causes
        // no jump. A bass note with a 0.1 s gate, at t = 0.13: sustain 0.65, r = 0.5, level 0.65 *
        // 0.25 = 0.1625.
        double held = std::min(level, t_ < s.attack + s.decay ? level : s.sustain);
        double r = (t_ - gate_) / std::max(s.release, 1e-3);
        level = r >= 1 ? 0 : held * (1 - r) * (1 - r);
    }
    return level;
}

float Voice::Next(double rate) {
    if (!active_) return 0;
    const double dt = 1 / rate;
    double out = 0;
    switch (kind_) {
        case Instrument::Kick: {
            // The pitch drops from 168 Hz towards 48 Hz, about 55 Hz after 0.1 s.
            double f = 48 + 120 * std::exp(-t_ * 28);
            phase_ = Wrap(phase_ + kTwoPi * f * dt);
            out = std::sin(phase_) * std::exp(-t_ * 7.5);
            if (t_ < 0.004) out += 0.4 * Noise() * (1 - t_ / 0.004);
            if (t_ > 0.45) active_ = false;
            break;
        }
        case Instrument::Snare: {
            float n = Noise();
            // lp_ follows the low part of the noise; taking it away below leaves the hiss.
            lp_ += 0.35f * (n - lp_);
            phase_ = Wrap(phase_ + kTwoPi * 185 * dt);
            out = (n - lp_) * std::exp(-t_ * 18) * 0.9 + std::sin(phase_) * std::exp(-t_ * 28) * 0.5;
            if (t_ > 0.3) active_ = false;
            break;
        }
        case Instrument::HatClosed:
        case Instrument::HatOpen: {
            float n = Noise();
            lp_ += 0.55f * (n - lp_);
            // The same subtraction a second time, for a thinner hiss than the snare's.
            lp2_ += 0.55f * ((n - lp_) - lp2_);
            double decay = kind_ == Instrument::HatClosed ? 55 : 11;
            out = ((n - lp_) - lp2_) * std::exp(-t_ * decay);
            if (t_ > (kind_ == Instrument::HatClosed ? 0.12 : 0.5)) active_ = false;
            break;
        }
        case Instrument::Bass: {
            double inc = kTwoPi * hz_ * dt;
            phase_ = Wrap(phase_ + inc);
            // An octave below. It needs a phase of its own: half of phase_ would restart every
            // cycle instead of every second one.
            phase2_ = Wrap(phase2_ + inc * 0.5);
            double saw = PolyBlepSaw(phase_, inc);
            float cut = static_cast<float>(0.03 + 0.22 * std::exp(-t_ * 14));
            lp_ += cut * (static_cast<float>(saw) - lp_);
            lp2_ += cut * (lp_ - lp2_);
            out = (lp2_ * 0.8 + std::sin(phase2_) * 0.45) * Envelope();
            break;
        }
        case Instrument::Pad:
        case Instrument::Stab: {
            double inc = kTwoPi * hz_ * dt;
            // Two saws 0.4% sharp and flat beat slowly against each other: 1.76 times a second at
            // 220 Hz.
            phase_ = Wrap(phase_ + inc * 1.004);
            phase2_ = Wrap(phase2_ + inc * 0.996);
            double saw = 0.5 * (PolyBlepSaw(phase_, inc * 1.004) + PolyBlepSaw(phase2_, inc * 0.996));
            float cut = kind_ == Instrument::Pad ? 0.05f + 0.02f * static_cast<float>(std::sin(t_ * 3))
                                                 : static_cast<float>(0.04 + 0.3 * std::exp(-t_ * 25));
            lp_ += cut * (static_cast<float>(saw) - lp_);
            out = lp_ * Envelope();
            break;
        }
        case Instrument::LeadSquare:
        case Instrument::LeadSaw:
        case Instrument::LeadFlute: {
            // A touch of vibrato once the note has settled.
            double vib =
                1 + 0.006 * std::sin(kTwoPi * 5.5 * t_) * std::min(1.0, std::max(0.0, t_ - 0.15) * 4);
            // vib stays 1 for 0.15 s and reaches its full 0.6% swing at 0.4 s. It scales the phase
            // step, so the pitch bends without a jump in the wave.
            double inc = kTwoPi * hz_ * vib * dt;
            phase_ = Wrap(phase_ + inc);
            double wave;
            if (kind_ == Instrument::LeadSquare) {
                // A square: a saw less the same saw half a cycle later.
                double opposite = phase_ + eng::kPi;
                if (opposite >= kTwoPi) opposite -= kTwoPi;
                // The two ramps always differ by half their height, so this sits at -0.5 in the
                // first half cycle and 0.5 in the second.
                wave = 0.5 * (PolyBlepSaw(phase_, inc) - PolyBlepSaw(opposite, inc));
            } else if (kind_ == Instrument::LeadSaw) {
                wave = PolyBlepSaw(phase_, inc);
            } else {
                wave = std::sin(phase_) + 0.25 * std::sin(2 * phase_) + 0.06 * Noise();
            }
            lp_ += 0.3f * (static_cast<float>(wave) - lp_);
            out = lp_ * Envelope();
            break;
        }
        case Instrument::Pluck: {
            phase_ = Wrap(phase_ + kTwoPi * hz_ * dt);
            double p = phase_ / kTwoPi;
            out = (4 * std::fabs(p - 0.5) - 1) * std::exp(-t_ * 14);
            if (t_ > 0.4) active_ = false;
            break;
        }
    }
    t_ += dt;
    // Envelope is already 0 by now; the extra 10 ms is margin. The kinds left out set their own
    // end above, and the gate would cut them short.
    if (t_ > gate_ + ShapeOf(kind_).release + 0.01 && kind_ != Instrument::Kick &&
        kind_ != Instrument::Snare && kind_ != Instrument::HatClosed && kind_ != Instrument::HatOpen &&
        kind_ != Instrument::Pluck)
        active_ = false;
    return static_cast<float>(out * gain_);
}

}  // namespace content::music
