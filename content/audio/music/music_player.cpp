/*
 * Turns a score into sound one sample at a time. Next counts the samples down to the coming
 * sixteenth and then calls Step, which finds the section and chord, decides which parts play and
 * starts their notes in a fixed pool of voices. Next then sums the voices and applies the fade.
 * PlanLead writes the melody at the start of a bar, and the bar's later steps read it. The melody
 * comes from hashes of the score's seed and the position, so a score gives the same tune each
 * time. Start must come first, since it sets the score that the rest reads.
 */
#include "content/audio/music/music_player.h"

#include <algorithm>
#include <cmath>

namespace content::music {

namespace {

// ---- How the band plays ---------------------------------------------------------------------------

// The melody's rhythms: x starts a note, the note lasts to the next x or the bar's end.
constexpr const char* kRhythms[] = {
    "x...x...x...x...", "x.x.x...x.x.x...", "x..x..x.x...x...", "x...x.x...x.x.x.",
    "..x.x.x...x.x...", "x.......x.x.x.x.", "x..x..x...x..x..", "x.x...x.x.x.x...",
};
// The last bar of a section uses this, so its tune closes on two notes, at steps 0 and 8.
constexpr const char* kCadenceRhythm = "x.......x.......";

constexpr int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// Levels of the parts and how much of each goes to the delay and the reverb.
constexpr float kKickGain = 0.85f, kSnareGain = 0.42f, kHatGain = 0.13f, kOpenHatGain = 0.1f;
// Pads and stabs sound three notes at once, so 0.1 a note comes to 0.3 for a whole pad chord.
constexpr float kBassGain = 0.42f, kPadGain = 0.1f, kStabGain = 0.15f, kLeadGain = 0.24f;
constexpr float kPluckGain = 0.16f;

// A repeatable number for a seed and a position. Each input has its own multiplier, so the order
// of the arguments matters.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Note 69 is 440 Hz and 12 more doubles it: 81 gives 880.
double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

int DegreeSemitones(const int* scale, int degree) {
    // Rounds down for negative degrees, where plain division would round towards zero and index
    // before the scale: in the major, -1 gives octave -1 and index 6, so 11 - 12 = -1.
    int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return scale[degree - octave * 7] + 12 * octave;
}

// The scale degree nearest to a chord's root (its tones are this, +2 and +4).
int DegreeOf(const int* scale, int semitones) {
    // Brings a negative root into 0 to 11 as well: -3 becomes 9.
    int s = ((semitones % 12) + 12) % 12;
    for (int d = 0; d < 7; ++d)
        if (scale[d] >= s) return d;
    // Only 11 in the minor gets here, as that scale ends at 10.
    return 6;
}

}  // namespace

void MusicPlayer::Start(Arrangement a, double sampleRate, double fadeSeconds) {
    arrangement_ = a;
    score_ = &ScoreOf(a);
    rate_ = sampleRate;
    samplesPerStep_ = SecondsPerStep(*score_) * rate_;
    // With no wait left, the first call to Next plays step 0 at once.
    untilStep_ = 0;
    step_ = 0;
    active_ = true;
    fadingOut_ = false;
    finished_ = false;
    power_ = 0;
    leadDegree_ = 7;
    for (Voice& v : voices_) v = Voice{};
    if (fadeSeconds <= 0) {
        gain_ = 1;
        gainStep_ = 0;
    } else {
        gain_ = 0;
        // The rise per sample: 2 seconds at 44100 Hz give 1/88200.
        gainStep_ = static_cast<float>(1 / (fadeSeconds * rate_));
    }
}

void MusicPlayer::FadeOut(double seconds) {
    fadingOut_ = true;
    // The slope is that of a fall from full level, so a fade begun at gain 0.5 takes half the
    // time. The floor of 0.01 keeps zero seconds from dividing by zero.
    gainStep_ = -static_cast<float>(1 / (std::max(seconds, 0.01) * rate_));
}

void MusicPlayer::PlayHz(Instrument kind, double hz, double gateSteps, float gain, Sends sends) {
    // A free voice, or the one that has sounded longest.
    int pick = 0;
    double oldest = -1;
    for (int i = 0; i < kVoices; ++i) {
        if (!voices_[i].active()) {
            pick = i;
            break;
        }
        if (voices_[i].age() > oldest) {
            oldest = voices_[i].age();
            pick = i;
        }
    }
    noiseSeed_ = noiseSeed_ * 1664525u + 1013904223u;
    // The gate goes from steps to seconds: at 128 bpm a step is 0.117 s, so 1.6 steps hold for
    // 0.1875 s.
    voices_[pick].Start(kind, hz, gateSteps * samplesPerStep_ / rate_, gain, noiseSeed_);
    // Next pairs voices and sends by index, so a reused voice must take the new note's sends too.
    sends_[pick] = sends;
}

void MusicPlayer::Play(Instrument kind, int midi, double gateSteps, float gain, Sends sends) {
    PlayHz(kind, MidiHz(midi), gateSteps, gain, sends);
}

void MusicPlayer::PlanLead(const Section& sec, int barInSection, int key, const Chord& chord) {
    const int* scale = score_->minorScale ? kMinorScale : kMajorScale;
    const bool last = barInSection == sec.bars - 1;
    // Bars four apart share a rhythm (the tune's motif) but not their notes.
    std::uint32_t rhythmHash = Hash(score_->seed, static_cast<std::uint32_t>(sec.variant),
                                    static_cast<std::uint32_t>(barInSection % 4));
    const char* rhythm = last ? kCadenceRhythm : kRhythms[rhythmHash % 8];
    // A section starts its tune afresh from degree 7, 8 or 9; later bars carry on from the note
    // before them.
    if (barInSection == 0) leadDegree_ = 7 + static_cast<int>(Hash(score_->seed, sec.variant, 99) % 3);
    const int chordDegree = DegreeOf(scale, chord.root) + 7;
    leadNote_.fill(-1);
    leadSteps_.fill(0);
    int lastOnset = -1;
    for (int s = 0; s < 16; ++s) {
        if (rhythm[s] != 'x') continue;
        std::uint32_t h = Hash(score_->seed * 31u + static_cast<std::uint32_t>(sec.variant),
                               static_cast<std::uint32_t>(barInSection), static_cast<std::uint32_t>(s));
        if (s == 0 || s == 8 || last) {
            // Strong beats land on a chord tone near where the tune is.
            int best = chordDegree;
            // Tries the chord's three tones in three octaves. A chord on 5 in the major has degree
            // 3 + 7 = 10; with the tune at 7, its fifth an octave down, 10 + 4 - 7 = 7, wins at
            // distance 0.
            for (int octave = -7; octave <= 7; octave += 7)
                for (int tone = 0; tone <= 4; tone += 2) {
                    int d = chordDegree + tone + octave;
                    if (std::abs(d - leadDegree_) < std::abs(best - leadDegree_) ||
                        (std::abs(d - leadDegree_) == std::abs(best - leadDegree_) && (h & 1)))
                        best = d;
                }
            // The closing bar goes to the chord's root at step 0; step 8 then finds that root at
            // distance 0 and repeats it.
            leadDegree_ = last && s == 0 ? chordDegree : best;
        } else {
            static constexpr int kMoves[8] = {-2, -1, -1, 1, 1, 2, 0, 3};
            leadDegree_ += kMoves[h % 8];
        }
        // Each note moves on from the last, so without this limit the tune could drift out of
        // range.
        leadDegree_ = std::clamp(leadDegree_, 3, 14);
        // Key 50 and degree 7 give 50 + 24 + 12 = 86.
        leadNote_[s] = key + 24 + DegreeSemitones(scale, leadDegree_);
        if (lastOnset >= 0) leadSteps_[lastOnset] = s - lastOnset;
        lastOnset = s;
    }
    // The bar's final note is capped at 6 steps: in the closing bar, the one at step 8 gets 6, not
    // 8.
    if (lastOnset >= 0) leadSteps_[lastOnset] = std::min(16 - lastOnset, 6);
}

void MusicPlayer::Step() {
    const Score& sc = *score_;
    const int bars = BarsOf(sc);
    // A score of two bars that does not loop ends at step 32. Sounding notes ring on, and the
    // player stays active until a fade ends it.
    if (!sc.loops && step_ >= static_cast<std::int64_t>(bars) * 16) {
        finished_ = true;
        return;
    }
    const int bar = static_cast<int>((step_ / 16) % bars);
    const int s = static_cast<int>(step_ % 16);
    int barInSection = bar;
    const Section* sec = &sc.sections.front();
    // Takes whole sections off the bar number until it fits: with sections of 4, 8 and 8 bars, bar
    // 13 is bar 1 of the third.
    for (const Section& candidate : sc.sections) {
        if (barInSection < candidate.bars) {
            sec = &candidate;
            break;
        }
        barInSection -= candidate.bars;
    }
    const Chord& chord = sc.progressions[static_cast<std::size_t>(sec->progression)][barInSection % 4];
    const int key = sc.key + sec->transpose;
    const int root = key + chord.root;
    const int third = root + (chord.minor ? 3 : 4), fifth = root + 7;
    const unsigned parts = sec->parts;
    const bool fillBar = (parts & kFill) && barInSection == sec->bars - 1;
    const bool slow = sc.bpm < 110;
    // The second four bars of a section answer the first: other hats, another bass figure.
    const bool answer = (barInSection / 4) % 2 == 1;

    // Drums.
    if (parts & kKick) {
        bool kick = slow ? (s == 0 || s == 10) : (s % 4 == 0);
        if (!slow && (bar % 2 == 1) && s == 14 && (sec->variant % 2 == 1)) kick = true;
        // Clears the last beat for the snare fill.
        if (fillBar && s >= 12) kick = false;
        if (kick) PlayHz(Instrument::Kick, 0, 1, kKickGain, {});
    }
    if (parts & kSnare) {
        bool snare = slow ? s == 8 : (s == 4 || s == 12);
        // The fill plays steps 8 and 10, then every step from 12, rising from 0.82 to 1.1 times
        // the snare's level.
        if (fillBar && s >= 8) {
            if (s >= 12 || s % 2 == 0)
                PlayHz(Instrument::Snare, 0, 1, kSnareGain * (0.5f + 0.04f * static_cast<float>(s)),
                       {0, 0.15f});
        } else if (snare) {
            PlayHz(Instrument::Snare, 0, 1, kSnareGain, {0, 0.18f});
        }
    }
    if (parts & kHat) {
        // With kRide the first four bars get sixteenths and the answer eighths; without it, the
        // other way round.
        if (((parts & kRide) != 0) != answer)
            PlayHz(Instrument::HatClosed, 0, 1, kHatGain * (s % 4 == 2 ? 1.0f : 0.55f), {});
        else if (s % 2 == 0)
            PlayHz(Instrument::HatClosed, 0, 1, kHatGain * (s % 4 == 2 ? 1.0f : 0.6f), {});
        if (s == 14 && bar % 2 == 1) PlayHz(Instrument::HatOpen, 0, 1, kOpenHatGain, {0, 0.1f});
    }
    // Bass: steady eighths in the minor, a syncopated figure otherwise.
    if (parts & kBass) {
        if (sc.minorScale) {
            const bool up = answer ? (s == 4 || s == 10 || s == 14) : (s == 6 || s == 14);
            if (s % 2 == 0) Play(Instrument::Bass, up ? root + 12 : root, 1.6, kBassGain, {});
        } else {
            // 1 the root, 2 the fifth, 3 the octave.
            static constexpr int kFigure[2][16] = {{1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 2, 0, 0, 1, 0},
                                                   {1, 0, 3, 0, 0, 2, 0, 1, 1, 0, 0, 2, 0, 3, 0, 0}};
            const int f = kFigure[answer ? 1 : 0][s];
            if (f) Play(Instrument::Bass, f == 2 ? fifth : f == 3 ? root + 12 : root, 2.4, kBassGain, {});
        }
    }
    // Chords: held pads, or short stabs off the beat.
    if (parts & kChords) {
        if (parts & kStabs) {
            // Steps 2, 6, 10 and 14, halfway between the beats.
            if (s % 4 == 2)
                for (int n : {root, third, fifth})
                    Play(Instrument::Stab, n + 12, 0.8, kStabGain, {0.15f, 0.2f});
        } else if (s == 0) {
            for (int n : {root, third, fifth}) Play(Instrument::Pad, n + 12, 15.5, kPadGain, {0, 0.45f});
        }
    }
    // Lead.
    if (parts & kLead) {
        // Must run before the notes are read: the arrays still hold the last planned bar.
        if (s == 0) PlanLead(*sec, barInSection, key, chord);
        if (leadNote_[static_cast<std::size_t>(s)] >= 0) {
            Instrument voice = sc.lead == LeadVoice::Saw     ? Instrument::LeadSaw
                               : sc.lead == LeadVoice::Flute ? Instrument::LeadFlute
                                                             : Instrument::LeadSquare;
            Play(voice, leadNote_[static_cast<std::size_t>(s)],
                 leadSteps_[static_cast<std::size_t>(s)] * 0.85, kLeadGain, {0.3f, 0.25f});
        }
    }
    // The power-up layer: a bright arpeggio over the chord, every sixteenth.
    if (power_ > 0.01f) {
        static constexpr int kArp[4] = {0, 1, 2, 3};
        const int tones[4] = {root, third, fifth, root + 12};
        // On a major chord with root 48 this climbs 72, 76, 79, 84, then repeats an octave higher
        // in the bar's second half.
        Play(Instrument::Pluck, tones[kArp[s % 4]] + 24 + (s >= 8 ? 12 : 0), 1, kPluckGain * power_,
             {0.35f, 0.15f});
    }
}

float MusicPlayer::Next(float power, float& delaySend, float& reverbSend) {
    if (!active_) return 0;
    power_ = power;
    if (untilStep_ <= 0) {
        if (!finished_) Step();
        ++step_;
        // Adding keeps the fraction of a sample left over, so steps of 5334.68 samples do not
        // drift from the tempo.
        untilStep_ += samplesPerStep_;
    }
    untilStep_ -= 1;
    float dry = 0, toDelay = 0, toReverb = 0;
    for (int i = 0; i < kVoices; ++i) {
        if (!voices_[i].active()) continue;
        float v = voices_[i].Next(rate_);
        dry += v;
        toDelay += v * sends_[i].delay;
        toReverb += v * sends_[i].reverb;
    }
    gain_ += gainStep_;
    if (gain_ >= 1) {
        gain_ = 1;
        gainStep_ = 0;
    } else if (gain_ <= 0 && fadingOut_) {
        gain_ = 0;
        active_ = false;
    }
    const float g = gain_ * score_->level;
    // The sends follow the same fade as the dry mix.
    delaySend += toDelay * g;
    reverbSend += toReverb * g;
    return dry * g;
}

}  // namespace content::music
