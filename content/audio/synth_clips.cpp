/*
 * Makes the sound effects from arithmetic and hands them out as shared clips. Each maker starts
 * from a blank buffer, adds tones, sweeps and noise, and scales the sum to a chosen peak; Makers
 * ties the makers to their names. SynthesizeClip keeps one future per name in Cache, so a clip is
 * made once however often it is asked for. Without threads, SynthesizeClipSoon returns an empty
 * clip at once and MakeNextClip fills the waiting ones one per call. CacheMutex guards both Cache
 * and Later.
 */
#include "content/audio/synth_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "content/audio/music/music_synth.h"
#include "engine/math/math.h"
#include "engine/system/threads.h"

namespace content {

namespace {

constexpr double kPi = eng::kPi;
constexpr double kRate = kSynthSampleRate;

using Samples = std::vector<float>;

// Note 69 is 440 Hz and 12 notes double it: 81 gives 880 Hz, 60 about 261.6 Hz.
double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Band-limited enough for our purposes: a few odd harmonics rather than a hard square.
double SoftSquare(double phase) {
    return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 + std::sin(7 * phase) / 7;
}

double Triangle(double phase) {
    // Starts at its top: 1 at phase 0, -1 half a cycle later. The phase must not be negative, as
    // fmod keeps the sign.
    double p = std::fmod(phase / (2 * kPi), 1.0);
    return 4 * std::fabs(p - 0.5) - 1;
}

// Deterministic noise of our own, so synthesis never touches the game's seeded random source.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones of such a generator, and maps the rest to
        // [-1, 1).
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    // Every Noise starts here, so a clip comes out the same on each run. Calls that share one
    // Noise carry on its sequence, so their bursts differ.
    std::uint32_t state_ = 0x1234567u;
};

// Attack, then an exponential-ish decay that reaches exactly 0 at the end (no clicks at the seams).
double Envelope(double t, double length, double attack, double curve) {
    if (t < 0 || t >= length) return 0;
    if (t < attack) return t / attack;
    // rest runs from 0 to 1 after the attack, and the curve sets how fast the level falls.
    // Halfway, a curve of 0.25 still has 84% of the level and a curve of 4 only 6%. The attack
    // must be shorter than the length.
    double rest = (t - attack) / (length - attack);
    return std::pow(1.0 - rest, curve);
}

Samples Blank(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Adds a tone whose frequency glides from f0 to f1 over its length.
void AddSweep(Samples& out, double start, double length, double f0, double f1, double gain,
              const std::function<double(double)>& wave, double attack = 0.005, double curve = 1.5,
              double vibratoHz = 0, double vibratoDepth = 0) {
    auto first = static_cast<std::size_t>(start * kRate);
    auto count = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    // Whatever runs past the end of the buffer is cut off, without its fade, so each maker's Blank
    // has to outlast its last tone.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = i / kRate;
        // The glide is even in hertz, not in semitones: 330 to 880 is at 605 halfway.
        double f = f0 + (f1 - f0) * (t / length);
        if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(2 * kPi * vibratoHz * t);
        // The phase is summed step by step. Working it out as f * t would make a glide overshoot,
        // since each change of f would also shift all the time already passed.
        phase += 2 * kPi * f / kRate;
        // Added to what is there, so layers can overlap and come in any order.
        out[first + i] += static_cast<float>(gain * Envelope(t, length, attack, curve) * wave(phase));
    }
}

void AddTone(Samples& out, double start, double length, double hz, double gain,
             const std::function<double(double)>& wave, double attack = 0.005, double curve = 1.5) {
    // A sweep with equal ends keeps its pitch; the vibrato stays off by default.
    AddSweep(out, start, length, hz, hz, gain, wave, attack, curve);
}

// Noise through a one-pole low-pass whose cut-off glides from c0 to c1 (0..1 of the band).
void AddNoise(Samples& out, double start, double length, double c0, double c1, double gain, double attack,
              double curve, Noise& noise) {
    auto first = static_cast<std::size_t>(start * kRate);
    auto count = static_cast<std::size_t>(length * kRate);
    double y = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = i / kRate;
        double c = c0 + (c1 - c0) * (t / length);
        // c is how far y moves towards the new noise value: 1 lets the noise through unchanged,
        // and small values make it duller and also quieter.
        y += c * (noise.Next() - y);
        out[first + i] += static_cast<float>(gain * Envelope(t, length, attack, curve) * y);
    }
}

// Makes the loudest sample exactly `peak`, so the gains inside a maker only set the balance
// between its layers. With a largest sample of 1.6 and a peak of 0.8 everything is halved.
void Normalize(Samples& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

// std::sin is overloaded and can't be passed as a wave directly, so this gives it a single
// signature.
double Sine(double p) {
    return std::sin(p);
}

// ---- Effects ---------------------------------------------------------------------------------------

Samples ButtonClick() {
    Samples out = Blank(0.06);
    Noise noise;
    AddTone(out, 0, 0.05, 1500, 0.6, Sine, 0.001, 4);
    AddNoise(out, 0, 0.015, 0.6, 0.3, 0.3, 0.0005, 3, noise);
    Normalize(out, 0.8f);
    return out;
}

Samples ButtonHover() {
    // A soft, high tick: much quieter and shorter than the press.
    Samples out = Blank(0.045);
    AddTone(out, 0, 0.04, 2400, 0.5, Sine, 0.001, 5);
    AddTone(out, 0, 0.03, 3600, 0.15, Sine, 0.001, 6);
    // The lower peak keeps it under the click's 0.8 even before the registry's volumes apply.
    Normalize(out, 0.45f);
    return out;
}

Samples Jump() {
    Samples out = Blank(0.26);
    AddSweep(out, 0, 0.25, 330, 880, 0.5, SoftSquare, 0.005, 1.5);
    Normalize(out, 0.8f);
    return out;
}

Samples Roll() {
    Samples out = Blank(0.36);
    Noise noise;
    // The noise dulls from 0.35 to 0.05 as it fades.
    AddNoise(out, 0, 0.35, 0.35, 0.05, 0.8, 0.03, 1.2, noise);
    AddSweep(out, 0, 0.3, 220, 110, 0.2, Triangle, 0.02, 1.5);
    Normalize(out, 0.8f);
    return out;
}

Samples GameOver() {
    Samples out = Blank(1.3);
    // The crash itself: a thud and a burst of noise, then the falling tones.
    Noise noise;
    AddSweep(out, 0, 0.25, 120, 40, 0.8, Sine, 0.001, 2);
    AddNoise(out, 0, 0.3, 0.8, 0.1, 0.6, 0.001, 1.6, noise);
    AddTone(out, 0.0, 0.28, MidiToHz(67), 0.4, Triangle, 0.01, 1.0);
    AddTone(out, 0.3, 0.28, MidiToHz(64), 0.4, Triangle, 0.01, 1.0);
    // Starts 20 ms after the second tone ends and sags two semitones with a slight 6 Hz wobble. It
    // ends at 1.28 s, just inside the buffer.
    AddSweep(out, 0.6, 0.68, MidiToHz(60), MidiToHz(58), 0.45, Triangle, 0.01, 1.2, 6, 0.01);
    Normalize(out, 0.8f);
    return out;
}

Samples PickUp() {
    Samples out = Blank(0.19);
    AddTone(out, 0, 0.065, MidiToHz(83), 0.4, SoftSquare, 0.002, 1.0);
    // Starts 5 ms before the first note ends, so there is no gap between them.
    AddTone(out, 0.06, 0.125, MidiToHz(88), 0.4, SoftSquare, 0.002, 1.6);
    Normalize(out, 0.7f);
    return out;
}

Samples PickPlayAgain() {
    Samples out = Blank(0.46);
    static constexpr int notes[] = {72, 76, 79, 84};
    // Notes 80 ms apart, each 90 ms long so they overlap; the last is held and ends at 0.44 s.
    for (int i = 0; i < 4; ++i)
        AddTone(out, i * 0.08, i == 3 ? 0.2 : 0.09, MidiToHz(notes[i]), 0.35, SoftSquare, 0.003, 1.3);
    Normalize(out, 0.75f);
    return out;
}

Samples PowerUp() {
    Samples out = Blank(0.72);
    // The vibrato swings 4% either way, 14 times a second, over the whole rise.
    AddSweep(out, 0, 0.7, 300, 1200, 0.45, SoftSquare, 0.02, 1.0, 14, 0.04);
    Normalize(out, 0.75f);
    return out;
}

Samples PowerDown() {
    Samples out = Blank(0.72);
    AddSweep(out, 0, 0.7, 1000, 200, 0.45, SoftSquare, 0.02, 1.0, 10, 0.03);
    Normalize(out, 0.75f);
    return out;
}

Samples CarHorn() {
    Samples out = Blank(0.72);
    // Two detuned tones held flat, then released: attack 20 ms, envelope curve shallow.
    AddTone(out, 0, 0.7, 370, 0.35, SoftSquare, 0.02, 0.25);
    // 370 and 466 Hz are a major third apart. At a curve of 0.25 the level stays high for most of
    // the length and drops near the end.
    AddTone(out, 0, 0.7, 466, 0.3, SoftSquare, 0.02, 0.25);
    Normalize(out, 0.8f);
    return out;
}

// ---- The runner's body ----------------------------------------------------------------------------

Samples StepRoad() {
    // A rubber sole on asphalt: a soft low thump and a short scuff.
    Samples out = Blank(0.08);
    Noise noise;
    AddSweep(out, 0, 0.06, 150, 70, 0.6, Sine, 0.001, 3);
    AddNoise(out, 0, 0.04, 0.5, 0.2, 0.35, 0.001, 2.5, noise);
    Normalize(out, 0.6f);
    return out;
}

Samples StepRail() {
    // Ballast and sleepers: a gritty crunch with a little wood knock in it.
    Samples out = Blank(0.11);
    Noise noise;
    // Four grains 18 ms apart, each 50 ms long, so they overlap; sharing one Noise keeps them from
    // being copies. The last ends at 0.104 s.
    for (int i = 0; i < 4; ++i) AddNoise(out, i * 0.018, 0.05, 0.95, 0.6, 0.35, 0.001, 3, noise);
    AddSweep(out, 0, 0.05, 320, 240, 0.25, Triangle, 0.001, 3);
    Normalize(out, 0.6f);
    return out;
}

Samples Whoosh() {
    // Air past the ears: noise whose brightness swells and fades.
    Samples out = Blank(0.24);
    Noise noise;
    // The long attack makes this half swell. The next one starts 20 ms before it ends, so the turn
    // from rising to falling has no hole.
    AddNoise(out, 0, 0.12, 0.05, 0.45, 0.7, 0.1, 0.3, noise);
    AddNoise(out, 0.1, 0.13, 0.45, 0.04, 0.7, 0.005, 1.8, noise);
    Normalize(out, 0.55f);
    return out;
}

Samples Land() {
    Samples out = Blank(0.2);
    Noise noise;
    AddSweep(out, 0, 0.16, 110, 45, 0.7, Sine, 0.001, 2.5);
    AddNoise(out, 0, 0.08, 0.4, 0.1, 0.4, 0.001, 2, noise);
    Normalize(out, 0.7f);
    return out;
}

// ---- Power-ups ------------------------------------------------------------------------------------

Samples GetMagnet() {
    // A metallic zing: two close tones beating, rising.
    Samples out = Blank(0.45);
    AddSweep(out, 0, 0.42, 600, 1500, 0.35, Sine, 0.003, 1.4, 24, 0.03);
    // 2% above the first sweep at both ends, so the beating between them speeds up from 12 to 30
    // times a second.
    AddSweep(out, 0, 0.42, 612, 1530, 0.3, SoftSquare, 0.003, 1.8);
    Normalize(out, 0.7f);
    return out;
}

Samples GetGlider() {
    // A lift of air under the wing, then a bright open chord.
    Samples out = Blank(0.7);
    Noise noise;
    AddNoise(out, 0, 0.4, 0.05, 0.5, 0.5, 0.15, 0.8, noise);
    // The chord enters while the air is still fading and ends at 0.68 s.
    for (int n : {67, 71, 74, 79}) AddTone(out, 0.18, 0.5, MidiToHz(n), 0.18, Triangle, 0.01, 1.3);
    Normalize(out, 0.7f);
    return out;
}

Samples GetMultiplier() {
    // Three quick rising dings: more, more, more.
    Samples out = Blank(0.5);
    static constexpr int notes[] = {79, 86, 91};
    // Each note rings for 0.28 s but the next comes after 0.07 s, so they pile up into a chord.
    for (int i = 0; i < 3; ++i)
        AddTone(out, i * 0.07, 0.28, MidiToHz(notes[i]), 0.35, SoftSquare, 0.002, 2.2);
    Normalize(out, 0.7f);
    return out;
}

Samples PowerWarn() {
    // A soft tick-tock: the power-up is running out.
    Samples out = Blank(0.12);
    AddTone(out, 0, 0.1, 1320, 0.5, Triangle, 0.002, 2.5);
    Normalize(out, 0.55f);
    return out;
}

Samples GliderWind() {
    // Two seconds of wind that loop without a seam: the tail is faded into the head.
    constexpr double kLength = 2.0, kOverlap = 0.25;
    Samples long_ = Blank(kLength + kOverlap);
    Noise noise;
    double y = 0, y2 = 0;
    for (std::size_t i = 0; i < long_.size(); ++i) {
        double t = i / kRate;
        // Both waves fit a whole number of cycles into kLength, so the brightness at the seam is
        // the same on both sides. c stays between about 0.003 and 0.037, never below 0.
        double c =
            0.02 + 0.015 * std::sin(2 * kPi * t / kLength) + 0.008 * std::sin(2 * kPi * 3 * t / kLength);
        y += c * (noise.Next() - y);
        // A second pass of the same filter takes off more of the hiss.
        y2 += c * (y - y2);
        long_[i] = static_cast<float>(y2);
    }
    // The overlap is whatever was made beyond the loop, so the two lengths always add up to the
    // buffer despite rounding.
    const auto n = static_cast<std::size_t>(kLength * kRate), overlap = long_.size() - n;
    Samples out(long_.begin(), long_.begin() + static_cast<long>(n));
    for (std::size_t i = 0; i < overlap; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(overlap);
        // At i = 0 the output is long_[n], the sample that came right after the loop's last one,
        // so jumping back to the start is seamless. The weight then moves over to the head's own
        // sound.
        out[i] = out[i] * w + long_[n + i] * (1 - w);
    }
    Normalize(out, 0.5f);
    return out;
}

// ---- The menus ------------------------------------------------------------------------------------

Samples Purchase() {
    // A till's drawer and its bell.
    Samples out = Blank(0.6);
    Noise noise;
    AddNoise(out, 0, 0.06, 0.7, 0.3, 0.5, 0.001, 2, noise);
    AddTone(out, 0.05, 0.5, MidiToHz(88), 0.3, Sine, 0.002, 2);
    AddTone(out, 0.05, 0.5, MidiToHz(95), 0.2, Sine, 0.002, 2.4);
    // An octave above the first bell tone and 70 ms later; it ends at 0.57 s.
    AddTone(out, 0.12, 0.45, MidiToHz(100), 0.2, Sine, 0.002, 2.4);
    Normalize(out, 0.7f);
    return out;
}

Samples LootOpen() {
    // A rattle as the box shakes, a pop as it bursts, a sparkle as the reward shows.
    Samples out = Blank(1.3);
    Noise noise;
    // The rattle grows from a gain of 0.2 to 0.47 over ten shakes and ends at 0.445 s.
    for (int i = 0; i < 10; ++i) AddNoise(out, i * 0.045, 0.04, 0.5, 0.3, 0.2 + 0.03 * i, 0.001, 2, noise);
    // Thud, burst and sparkle are all placed from this moment. The last note ends 0.83 s after it,
    // so a burst later than 0.47 s would need a longer buffer.
    const double pop = kLootOpenBurstSeconds;
    AddSweep(out, pop, 0.12, 200, 60, 0.7, Sine, 0.001, 2);
    AddNoise(out, pop, 0.15, 0.9, 0.2, 0.5, 0.001, 1.5, noise);
    static constexpr int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        AddTone(out, pop + 0.09 + i * 0.06, 0.5, MidiToHz(notes[i]), 0.2, Triangle, 0.002, 2);
    Normalize(out, 0.7f);
    return out;
}

Samples Countdown() {
    Samples out = Blank(0.16);
    AddTone(out, 0, 0.15, 880, 0.5, SoftSquare, 0.003, 1.4);
    Normalize(out, 0.6f);
    return out;
}

Samples CountdownGo() {
    Samples out = Blank(0.36);
    // An octave above Countdown's 880 Hz, with a fifth above it underneath.
    AddTone(out, 0, 0.35, 1760, 0.4, SoftSquare, 0.003, 1.2);
    AddTone(out, 0, 0.35, 1320, 0.25, Triangle, 0.003, 1.2);
    Normalize(out, 0.6f);
    return out;
}

Samples NewRecord() {
    // A short fanfare: up the major chord to a held top note over the full chord.
    Samples out = Blank(1.5);
    static constexpr int run[] = {72, 76, 79};
    // Each note overlaps the next by 20 ms, and the last runs into the held chord at 0.36 s.
    for (int i = 0; i < 3; ++i) AddTone(out, i * 0.12, 0.14, MidiToHz(run[i]), 0.3, SoftSquare, 0.004, 1);
    AddTone(out, 0.36, 1.1, MidiToHz(84), 0.32, SoftSquare, 0.01, 1.1);
    for (int n : {60, 64, 67}) AddTone(out, 0.36, 1.1, MidiToHz(n), 0.15, Triangle, 0.02, 1.1);
    Normalize(out, 0.7f);
    return out;
}

// The one list of effects: a new maker needs an entry here under its registered name, or
// SynthesizeClip returns null for it. The theme is not in it.
const std::map<std::string, Samples (*)()>& Makers() {
    static const std::map<std::string, Samples (*)()> makers{{"ButtonClick", ButtonClick},
                                                             {"ButtonHover", ButtonHover},
                                                             {"Jump", Jump},
                                                             {"Roll", Roll},
                                                             {"GameOver", GameOver},
                                                             {"PickUp", PickUp},
                                                             {"PickPlayAgain", PickPlayAgain},
                                                             {"PowerUp", PowerUp},
                                                             {"PowerDown", PowerDown},
                                                             {"CarHorn", CarHorn},
                                                             {"StepRoad", StepRoad},
                                                             {"StepRail", StepRail},
                                                             {"Whoosh", Whoosh},
                                                             {"Land", Land},
                                                             {"GetMagnet", GetMagnet},
                                                             {"GetGlider", GetGlider},
                                                             {"GetMultiplier", GetMultiplier},
                                                             {"PowerWarn", PowerWarn},
                                                             {"GliderWind", GliderWind},
                                                             {"Purchase", Purchase},
                                                             {"LootOpen", LootOpen},
                                                             {"Countdown", Countdown},
                                                             {"CountdownGo", CountdownGo},
                                                             {"NewRecord", NewRecord}};
    return makers;
}

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

// Shared futures let several callers wait for the same clip. Entries are never removed, which also
// matters for background work: letting go of the last future of an async task waits for it to
// finish.
std::map<std::string, std::shared_future<eng::AudioClipPtr>>& Cache() {
    static std::map<std::string, std::shared_future<eng::AudioClipPtr>> cache;
    return cache;
}

// Without threads a clip is made by the first frame that asks for it.
std::launch Making() {
    // Deferred work runs inside the first get(), on the thread that calls it.
    return eng::Threads::Available() ? std::launch::async : std::launch::deferred;
}

eng::AudioClipPtr Make(const std::string& name, Samples (*maker)()) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = name;
    clip->sampleRate = kSynthSampleRate;
    clip->samples = maker();
    return clip;
}

// The theme has no samples of its own: it is made while it plays.
eng::AudioClipPtr ThemeClip() {
    // One clip for every caller, streaming from the same synthesizer that Music() returns.
    static const eng::AudioClipPtr clip = [] {
        auto c = std::make_shared<eng::AudioClip>();
        c->name = kThemeName;
        c->sampleRate = kSynthSampleRate;
        c->stream = Music();
        return c;
    }();
    return clip;
}

}  // namespace

void StartSynthesizingClips() {
    std::lock_guard<std::mutex> lock(CacheMutex());
    // The name is looked up first because std::async would start the work even if emplace then
    // found the name taken. This makes repeated calls harmless.
    for (auto& [name, maker] : Makers())
        if (!Cache().count(name)) Cache().emplace(name, std::async(Making(), Make, name, maker).share());
}

// One synthesizer for the whole process, so the theme's clip and whoever steers the music act on
// the same one.
std::shared_ptr<music::MusicSynth> Music() {
    static const auto synth = std::make_shared<music::MusicSynth>(music::Arrangement::Menu, kSynthSampleRate);
    return synth;
}

namespace {

struct LaterClip {
    std::shared_ptr<eng::AudioClip> clip;  // its samples are filled in later
    Samples (*maker)();
};

std::vector<LaterClip>& Later() {
    static std::vector<LaterClip> later;
    return later;
}

}  // namespace

eng::AudioClipPtr SynthesizeClipSoon(const std::string& name) {
    auto maker = Makers().find(name);
    // With threads the clip may already be on its way in the background. Names without a maker,
    // the theme among them, also go this way.
    if (eng::Threads::Available() || maker == Makers().end()) return SynthesizeClip(name);
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto it = Cache().find(name);
    // This get() can run a maker while the mutex is held, so makers must never take CacheMutex.
    if (it != Cache().end()) return it->second.get();
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = name;
    clip->sampleRate = kSynthSampleRate;
    // The queue, the cache and the caller all hold the same clip, so samples filled in later reach
    // everyone.
    Later().push_back({clip, maker->second});
    // Asked for by name before its turn: made then, in place.
    Cache().emplace(name,
                    std::async(std::launch::deferred, [clip, make = maker->second]() -> eng::AudioClipPtr {
                        // MakeNextClip may have got here first; the check keeps the clip from
                        // being made twice.
                        if (clip->samples.empty()) clip->samples = make();
                        return clip;
                    }).share());
    return clip;
}

// Takes the oldest waiting clip and returns false once none wait. True can also mean the clip had
// already been made by name, so a call may cost nothing.
bool MakeNextClip() {
    LaterClip next;
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        if (Later().empty()) return false;
        next = Later().front();
        Later().erase(Later().begin());
    }
    // The lock is released by now, so a slow maker doesn't hold up other lookups.
    if (next.clip->samples.empty()) next.clip->samples = next.maker();
    return true;
}

std::vector<std::string> SynthesizedEffectNames() {
    std::vector<std::string> names;
    // In alphabetical order, as the map is sorted by name.
    for (auto& [name, maker] : Makers()) names.push_back(name);
    return names;
}

eng::AudioClipPtr SynthesizeClip(const std::string& name) {
    if (name == kThemeName) return ThemeClip();
    std::shared_future<eng::AudioClipPtr> clip;
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        auto it = Cache().find(name);
        if (it == Cache().end()) {
            auto maker = Makers().find(name);
            // Unknown names give null and leave nothing in the cache.
            if (maker == Makers().end()) return nullptr;
            it = Cache()
                     .emplace(name, std::async(std::launch::deferred, Make, name, maker->second).share())
                     .first;
        }
        // The future is copied so that the wait below happens without the lock. A deferred clip is
        // made there on this thread; one under way in the background is waited for.
        clip = it->second;
    }
    return clip.get();
}

}  // namespace content
