/*
 * Holds the arrangements as data, with the lookups that the player needs around them. Each builder
 * fills a score with its tempo, key, scale and chord progressions, then a list of sections that
 * pick a progression by index and combine part flags. ScoreOf builds the whole set once and hands
 * out references, while BarsOf and SecondsPerStep give the lengths that the sequencer counts by.
 */
#include "content/audio/music/music_score.h"

namespace content::music {

namespace {

// ---- The arrangements ----------------------------------------------------------------------------

constexpr unsigned kDrums = kKick | kSnare | kHat;
// Lead, fill, stabs and ride stay out, so a section adds them where it wants them.
constexpr unsigned kBand = kDrums | kBass | kChords;

// I V vi IV, vi IV I V, IV V iii vi, ii V I I
const Progression kPop{{{0, false}, {7, false}, {9, true}, {5, false}}};
// A chord is its root in semitones above the key, then whether it is minor. This is kPop started
// from its third chord.
const Progression kPopTurned{{{9, true}, {5, false}, {0, false}, {7, false}}};
const Progression kLift{{{5, false}, {7, false}, {4, true}, {9, true}}};
const Progression kCadence{{{2, true}, {7, false}, {0, false}, {0, false}}};
// i VI III VII, i iv VII III, VI VII i i
const Progression kMinor{{{0, true}, {8, false}, {3, false}, {10, false}}};
const Progression kMinorWalk{{{0, true}, {5, true}, {10, false}, {3, false}}};
const Progression kMinorRise{{{8, false}, {10, false}, {0, true}, {0, true}}};

// A tempo under 110 gives the sequencer's slower drum pattern. The 32 bars last 76.8 s before they
// loop.
Score Menu() {
    return {100,
            50,
            false,
            {kPop, kLift, kCadence},
            {
                {"intro", 4, 0, kChords | kHat, 0, 0},
                {"theme", 8, 0, kChords | kBass | kHat | kLead, 1, 0},
                {"variation", 8, 1, kChords | kBass | kKick | kHat | kLead | kFill, 2, 0},
                {"bridge", 4, 2, kChords | kLead, 3, 0},
                {"theme", 8, 0, kBand | kLead | kFill, 4, 0},
            },
            true,
            11,
            LeadVoice::Flute,
            1.05f};
}

// The theme returns with another variant each time. The variant feeds the melody's hash, so the
// same chords can carry a different tune.
Score Level() {
    return {124,
            48,
            false,
            {kPop, kPopTurned, kLift, kCadence},
            {
                {"intro", 4, 0, kKick | kHat | kBass, 0, 0},
                {"theme", 8, 0, kBand | kLead | kFill, 1, 0},
                {"theme", 8, 1, kBand | kLead | kRide | kFill, 2, 0},
                {"variation", 8, 0, kBand | kLead | kStabs | kFill, 3, 2},
                {"bridge", 8, 2, kChords | kBass | kHat | kLead, 4, 0},
                {"breakdown", 4, 3, kKick | kChords, 5, 0},
                {"theme", 8, 1, kBand | kLead | kRide | kFill, 6, 0},
                {"outro", 8, 0, kBand | kLead | kStabs | kFill, 7, 0},
            },
            true,
            23,
            LeadVoice::Square,
            0.78f};
}

// The minor scale also switches the bass to steady eighths. One pass of 56 bars lasts 105 s.
Score Road() {
    return {128,
            45,
            true,
            {kMinor, kMinorWalk, kMinorRise},
            {
                {"intro", 4, 0, kKick | kRide | kHat | kBass, 0, 0},
                {"theme", 8, 0, kBand | kLead | kStabs | kFill, 1, 0},
                {"theme", 8, 1, kBand | kLead | kStabs | kRide | kFill, 2, 0},
                {"variation", 8, 0, kBand | kLead | kFill, 3, 3},
                {"bridge", 8, 2, kChords | kBass | kHat | kLead, 4, 0},
                {"breakdown", 4, 1, kBass | kHat, 5, 0},
                {"theme", 8, 0, kBand | kLead | kStabs | kRide | kFill, 6, 0},
                {"outro", 8, 1, kBand | kLead | kFill, 7, 0},
            },
            true,
            37,
            LeadVoice::Saw,
            0.8f};
}

// Progression indexes count in the score's own list: 0 is kPopTurned here but kPop in Level.
Score Train() {
    return {136,
            43,
            false,
            {kPopTurned, kPop, kLift, kCadence},
            {
                {"intro", 4, 0, kKick | kBass | kHat, 0, 0},
                {"theme", 8, 0, kBand | kLead | kRide | kFill, 1, 0},
                {"theme", 8, 1, kBand | kLead | kStabs | kFill, 2, 0},
                {"variation", 8, 0, kBand | kLead | kRide | kFill, 3, 5},
                {"bridge", 8, 2, kChords | kBass | kLead, 4, 0},
                {"breakdown", 4, 3, kKick | kHat | kChords, 5, 0},
                {"theme", 8, 1, kBand | kLead | kStabs | kRide | kFill, 6, 0},
                {"outro", 8, 0, kBand | kLead | kFill, 7, 0},
            },
            true,
            53,
            LeadVoice::Square,
            0.78f};
}

// The sequencer picks a chord by bar modulo 4, so a progression fills four entries even though two
// bars reach only the first two.
Score GameOver() {
    // Two bars that fall to the minor and stop.
    const Progression fall{{{5, false}, {0, true}, {0, true}, {0, true}}};
    // Two bars at 90 bpm last about 5.3 s, and the second, as the section's last, gets the closing
    // rhythm.
    return {90,
            48,
            true,
            {fall},
            {{"sting", 2, 0, kChords | kLead | kKick | kBass, 0, 0}},
            false,
            71,
            LeadVoice::Square,
            1.0f};
}

}  // namespace

const char* ArrangementName(Arrangement a) {
    switch (a) {
        case Arrangement::Menu:
            return "menu";
        case Arrangement::Level:
            return "level";
        case Arrangement::Road:
            return "road";
        case Arrangement::Train:
            return "train";
        case Arrangement::GameOver:
            return "gameover";
    }
    // Reached only by a value outside the cases above.
    return "menu";
}

// Names must match exactly. A new run scene has to be added here, or it gets the menu's tune and
// no game-over sting.
Arrangement ArrangementForScene(const std::string& scene) {
    if (scene == "Level") return Arrangement::Level;
    if (scene == "SceneRoad") return Arrangement::Road;
    if (scene == "SceneTrain") return Arrangement::Train;
    return Arrangement::Menu;
}

const Score& ScoreOf(Arrangement a) {
    // Built on the first call and kept, so a player can hold a pointer to its score. The order
    // must follow the enum's values, which index it.
    static const Score scores[kArrangementCount] = {Menu(), Level(), Road(), Train(), GameOver()};
    int i = static_cast<int>(a);
    // A value out of range falls back to the menu's score.
    return scores[i >= 0 && i < kArrangementCount ? i : 0];
}

// The sequencer takes the bar number modulo this sum, so a score needs at least one bar.
int BarsOf(const Score& s) {
    int bars = 0;
    for (const Section& sec : s.sections) bars += sec.bars;
    return bars;
}

// A step is a quarter of a beat: 100 bpm gives 0.15 s.
double SecondsPerStep(const Score& s) {
    return 60.0 / s.bpm / 4.0;
}

// For a score that loops, this is one pass.
double SecondsOf(const Score& s) {
    return BarsOf(s) * 16 * SecondsPerStep(s);
}

}  // namespace content::music
