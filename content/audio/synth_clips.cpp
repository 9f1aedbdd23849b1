/*
 * Builds each sound as mono float samples in plain code and hands it out as a shared clip. A maker
 * function takes a silent buffer, mixes tones, sweeps and noise into it by addition, then scales
 * the result to a chosen peak. A fixed table ties sound names to makers, and a process-wide cache
 * holds one shared future per name, so a maker runs once however many callers ask. The lock covers
 * only the cache lookup and insertion, not the synthesis or the wait for it.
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

#include "engine/core/math.h"
#include "engine/core/threads.h"

namespace content {

namespace {

constexpr double kPi = eng::kPi;
constexpr double kRate = kSynthSampleRate;

using Samples = std::vector<float>;

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 57 gives 220
// Hz and 72 about 523 Hz.
double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Band-limited enough for our purposes: a few odd harmonics rather than a hard square.
double SoftSquare(double phase) {
    return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 + std::sin(7 * phase) / 7;
}

// Starts at its peak: phase 0 gives 1, half a turn gives -1. The envelope's attack from 0 hides
// that jump. The phase must not be negative, or fmod goes negative and the result leaves -1..1.
double Triangle(double phase) {
    double p = std::fmod(phase / (2 * kPi), 1.0);
    return 4 * std::fabs(p - 0.5) - 1;
}

// Deterministic noise of our own, so synthesis never touches the game's seeded random source.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result lies in -1 up to but not including 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    // The seed is fixed and each maker owns its Noise, so a sound comes out the same on each run
    // and makers on different threads share no state.
    std::uint32_t state_ = 0x1234567u;
};

// Attack, then an exponential-ish decay that reaches exactly 0 at the end (no clicks at the seams).
double Envelope(double t, double length, double attack, double curve) {
    if (t < 0 || t >= length) return 0;
    // An attack of 0 never reaches this division, since t is at least 0 here.
    if (t < attack) return t / attack;
    double rest = (t - attack) / (length - attack);
    // The curve shapes the fall: halfway through it, 4 leaves 0.06 of the level, 1 leaves half and
    // 0.25 still leaves 0.84.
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
    // The second condition cuts off a sound that would run past the end of the buffer.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = i / kRate;
        double f = f0 + (f1 - f0) * (t / length);
        if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(2 * kPi * vibratoHz * t);
        // The phase is summed sample by sample because the frequency changes. Taking sin(2 * pi *
        // f * t) with a gliding f would overshoot: a glide from 330 to 880 Hz would end near 1430.
        phase += 2 * kPi * f / kRate;
        out[first + i] += static_cast<float>(gain * Envelope(t, length, attack, curve) * wave(phase));
    }
}

void AddTone(Samples& out, double start, double length, double hz, double gain,
             const std::function<double(double)>& wave, double attack = 0.005, double curve = 1.5) {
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
        // Each step moves y the fraction c of the way to the new noise value: 1 passes the noise
        // unfiltered, and smaller values sound duller.
        y += c * (noise.Next() - y);
        out[first + i] += static_cast<float>(gain * Envelope(t, length, attack, curve) * y);
    }
}

void Normalize(Samples& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

double Sine(double p) {
    return std::sin(p);
}

// ---- The tune: 120 beats per minute, 16 beats, eighth-note steps --------------------------------

Samples MainTheme() {
    constexpr double kStep = 0.25;  // one eighth note
    constexpr int kSteps = 32;      // 8 seconds
    // 0 is a rest. C - Am - F - G, two bars each of four eighths... four steps per beat pair.
    static constexpr int lead[kSteps] = {72, 0, 76, 79, 76, 0,  72, 74,  //
                                         76, 0, 72, 69, 72, 0,  0,  0,   //
                                         77, 0, 76, 74, 72, 0,  69, 72,  //
                                         74, 0, 79, 77, 76, 74, 71, 0};
    static constexpr int bass[kSteps / 2] = {48, 48, 55, 48, 45, 45, 52, 45, 41, 41, 48, 41, 43, 43, 50, 43};
    Samples out = Blank(kSteps * kStep);
    Noise noise;
    for (int i = 0; i < kSteps; ++i) {
        // A rest must be skipped, as note 0 would sound at about 8 Hz. A note fills 95% of its
        // step, which leaves a short gap before the next.
        if (lead[i]) AddTone(out, i * kStep, kStep * 0.95, MidiToHz(lead[i]), 0.22, SoftSquare, 0.01, 1.2);
        // Hi-hat on every off-beat eighth.
        if (i % 2 == 1) AddNoise(out, i * kStep, 0.05, 0.9, 0.9, 0.12, 0.001, 3.0, noise);
    }
    // One bass note per beat, that is, every two steps. The last one ends at 7.95 s of 8, so the
    // loop joins silence to silence.
    for (int i = 0; i < kSteps / 2; ++i) {
        AddTone(out, i * 2 * kStep, 2 * kStep * 0.9, MidiToHz(bass[i]), 0.35, Triangle, 0.01, 0.8);
        // Kick on every beat: a fast downward pitch sweep.
        AddSweep(out, i * 2 * kStep, 0.14, 140, 45, 0.5, Sine, 0.002, 2.5);
    }
    // Lead, bass, kick and hi-hat gains add up to 1.19, so the mix is brought back under full
    // scale here.
    Normalize(out, 0.7f);
    return out;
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

Samples Jump() {
    Samples out = Blank(0.26);
    AddSweep(out, 0, 0.25, 330, 880, 0.5, SoftSquare, 0.005, 1.5);
    Normalize(out, 0.8f);
    return out;
}

Samples Roll() {
    Samples out = Blank(0.36);
    Noise noise;
    AddNoise(out, 0, 0.35, 0.35, 0.05, 0.8, 0.03, 1.2, noise);
    AddSweep(out, 0, 0.3, 220, 110, 0.2, Triangle, 0.02, 1.5);
    Normalize(out, 0.8f);
    return out;
}

Samples GameOver() {
    Samples out = Blank(1.3);
    AddTone(out, 0.0, 0.28, MidiToHz(67), 0.4, Triangle, 0.01, 1.0);
    AddTone(out, 0.3, 0.28, MidiToHz(64), 0.4, Triangle, 0.01, 1.0);
    // The last note sags from about 262 to 233 Hz, wavering by 1% six times a second.
    AddSweep(out, 0.6, 0.68, MidiToHz(60), MidiToHz(58), 0.45, Triangle, 0.01, 1.2, 6, 0.01);
    Normalize(out, 0.8f);
    return out;
}

Samples PickUp() {
    Samples out = Blank(0.19);
    AddTone(out, 0, 0.065, MidiToHz(83), 0.4, SoftSquare, 0.002, 1.0);
    // Starts 5 ms before the first note ends, so no gap opens between them.
    AddTone(out, 0.06, 0.125, MidiToHz(88), 0.4, SoftSquare, 0.002, 1.6);
    Normalize(out, 0.7f);
    return out;
}

Samples PickPlayAgain() {
    Samples out = Blank(0.46);
    static constexpr int notes[] = {72, 76, 79, 84};
    // Notes start 80 ms apart and last 90, so they overlap slightly; the last rings for 200 ms and
    // ends at 0.44 s, inside the buffer.
    for (int i = 0; i < 4; ++i)
        AddTone(out, i * 0.08, i == 3 ? 0.2 : 0.09, MidiToHz(notes[i]), 0.35, SoftSquare, 0.003, 1.3);
    Normalize(out, 0.75f);
    return out;
}

Samples PowerUp() {
    Samples out = Blank(0.72);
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
    AddTone(out, 0, 0.7, 466, 0.3, SoftSquare, 0.02, 0.25);
    Normalize(out, 0.8f);
    return out;
}

// A sound needs a row here to be found; a name without one gets null from SynthesizeClip.
const std::map<std::string, Samples (*)()>& Makers() {
    static const std::map<std::string, Samples (*)()> makers{{"MainTheme", MainTheme},
                                                             {"ButtonClick", ButtonClick},
                                                             {"Jump", Jump},
                                                             {"Roll", Roll},
                                                             {"GameOver", GameOver},
                                                             {"PickUp", PickUp},
                                                             {"PickPlayAgain", PickPlayAgain},
                                                             {"PowerUp", PowerUp},
                                                             {"PowerDown", PowerDown},
                                                             {"CarHorn", CarHorn}};
    return makers;
}

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

// Touch this only with CacheMutex held. Keeping the futures here also matters for
// StartSynthesizingClips: a std::async future that is dropped waits for its thread, which would
// make the clips one after another.
std::map<std::string, std::shared_future<eng::AudioClipPtr>>& Cache() {
    static std::map<std::string, std::shared_future<eng::AudioClipPtr>> cache;
    return cache;
}

// Without threads a clip is made by the first frame that asks for it.
std::launch Making() {
    return eng::Threads::Available() ? std::launch::async : std::launch::deferred;
}

// Runs on a worker thread or inside a caller's get(). It uses neither the cache nor its lock, and
// `name` refers to the copy std::async keeps.
eng::AudioClipPtr Make(const std::string& name, Samples (*maker)()) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = name;
    clip->sampleRate = kSynthSampleRate;
    clip->samples = maker();
    return clip;
}

}  // namespace

void StartSynthesizingClips() {
    std::lock_guard<std::mutex> lock(CacheMutex());
    // Names already in the cache are skipped, so a repeated call starts nothing twice.
    for (auto& [name, maker] : Makers())
        if (!Cache().count(name)) Cache().emplace(name, std::async(Making(), Make, name, maker).share());
}

eng::AudioClipPtr SynthesizeClip(const std::string& name) {
    std::shared_future<eng::AudioClipPtr> clip;
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        auto it = Cache().find(name);
        if (it == Cache().end()) {
            auto maker = Makers().find(name);
            // Returns before anything is inserted, so unknown names leave no entry in the cache.
            if (maker == Makers().end()) return nullptr;
            it = Cache()
                     .emplace(name, std::async(std::launch::deferred, Make, name, maker->second).share())
                     .first;
        }
        // Copying the shared future lets the wait below happen after the lock is released, so a
        // slow clip doesn't hold up callers asking for others.
        clip = it->second;
    }
    // Waits for a clip under way, or makes a deferred one on this thread. Later callers get the
    // same clip, so a change to its samples would reach them all.
    return clip.get();
}

}  // namespace content
