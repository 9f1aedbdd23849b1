#include "content/audio/music/music_synth.h"

#include <algorithm>
#include <cmath>

namespace content::music {

namespace {

// Crossfades: a new screen's music comes in as the old one goes; the sting cuts in quickly.
constexpr double kFadeIn = 1.2, kFadeOut = 1.6;
constexpr double kStingFadeOut = 0.35;
// How long the power-up layer takes to join or leave.
constexpr double kPowerFade = 0.6;

constexpr float kDelayFeedback = 0.38f, kDelayWet = 0.45f;
constexpr float kCombFeedback = 0.8f, kCombDamp = 0.3f, kReverbWet = 0.35f;
constexpr std::size_t kCombLengths[4] = {1557, 1617, 1491, 1422};
constexpr std::size_t kAllPassLengths[2] = {556, 441};

}  // namespace

MusicSynth::MusicSynth(Arrangement first, double sampleRate)
    : rate_(sampleRate), target_(static_cast<int>(first)), playing_(static_cast<int>(first)) {
    delay_.assign(static_cast<std::size_t>(rate_), 0.0f);
    for (int i = 0; i < 4; ++i) combs_[i].line.assign(kCombLengths[i], 0.0f);
    for (int i = 0; i < 2; ++i) allPasses_[i].line.assign(kAllPassLengths[i], 0.0f);
    players_[0].Start(first, rate_, 0.3);
    lead_ = 0;
    delayLength_ =
        std::min(delay_.size() - 1, static_cast<std::size_t>(rate_ * 60.0 / players_[0].bpm() * 0.75));
}

void MusicSynth::Follow() {
    const auto want = static_cast<Arrangement>(target_.load());
    MusicPlayer& lead = players_[static_cast<std::size_t>(lead_)];
    if (lead.active() && !lead.fadingOut() && lead.arrangement() == want) return;
    const bool sting = want == Arrangement::GameOver;
    lead.FadeOut(sting ? kStingFadeOut : kFadeOut);
    lead_ = 1 - lead_;
    MusicPlayer& next = players_[static_cast<std::size_t>(lead_)];
    next.Start(want, rate_, sting ? 0.0 : kFadeIn);
    // The echo keeps time with the music that leads: a dotted eighth.
    delayLength_ = std::min(delay_.size() - 1, static_cast<std::size_t>(rate_ * 60.0 / next.bpm() * 0.75));
    playing_.store(static_cast<int>(want));
}

float MusicSynth::Effects(float dry, float delaySend, float reverbSend) {
    // A feedback delay...
    std::size_t readAt = (delayAt_ + delay_.size() - delayLength_) % delay_.size();
    float echo = delay_[readAt];
    delay_[delayAt_] = delaySend + echo * kDelayFeedback;
    delayAt_ = (delayAt_ + 1) % delay_.size();
    // ...and a small room: parallel damped combs into two all-passes.
    float in = reverbSend + echo * 0.25f;
    float room = 0;
    for (Comb& c : combs_) {
        float y = c.line[c.at];
        c.store = y * (1 - kCombDamp) + c.store * kCombDamp;
        c.line[c.at] = in + c.store * kCombFeedback;
        c.at = (c.at + 1) % c.line.size();
        room += y;
    }
    room *= 0.25f;
    for (AllPass& a : allPasses_) {
        float b = a.line[a.at];
        a.line[a.at] = room + b * 0.5f;
        a.at = (a.at + 1) % a.line.size();
        room = b - room;
    }
    return dry + echo * kDelayWet + room * kReverbWet;
}

void MusicSynth::Render(float* out, std::size_t count) {
    Follow();
    const float target = powerOn_.load() ? 1.0f : 0.0f;
    const auto powerStep = static_cast<float>(1 / (kPowerFade * rate_));
    for (std::size_t i = 0; i < count; ++i) {
        power_ += std::clamp(target - power_, -powerStep, powerStep);
        float delaySend = 0, reverbSend = 0, dry = 0;
        for (MusicPlayer& p : players_) dry += p.Next(power_, delaySend, reverbSend);
        float mixed = Effects(dry, delaySend, reverbSend);
        // A soft limiter: near-linear when quiet, never past the ceiling.
        out[i] = kMusicCeiling * std::tanh(mixed / kMusicCeiling);
    }
}

}  // namespace content::music
