#pragma once
// Private to content/.
// What the theme plays: one arrangement per screen, each a list of sections over a few chord
// progressions. The notes themselves are worked out bar by bar by the synthesizer from these.
#include <array>
#include <string>
#include <vector>

namespace content::music {

enum class Arrangement : int { Menu = 0, Level, Road, Train, GameOver };
inline constexpr int kArrangementCount = 5;

// "menu", "level", "road", "train", "gameover": the export's file names end with these.
const char* ArrangementName(Arrangement a);
// The menu and the character screens share the menu's arrangement; each run scene has its own.
Arrangement ArrangementForScene(const std::string& scene);

// The instruments a section uses.
enum Part : unsigned {
    kKick = 1u << 0,
    kSnare = 1u << 1,
    kHat = 1u << 2,
    kBass = 1u << 3,
    kChords = 1u << 4,
    kLead = 1u << 5,
    kFill = 1u << 6,   // a drum fill in the section's last bar
    kStabs = 1u << 7,  // chords as short off-beat stabs instead of held pads
    kRide = 1u << 8,   // sixteenth hats instead of eighths
};

struct Chord {
    int root = 0;  // semitones above the key
    bool minor = false;
};
using Progression = std::array<Chord, 4>;  // one chord a bar

struct Section {
    const char* name;  // intro, theme, variation, bridge...
    int bars;
    int progression;  // index into the score's progressions
    unsigned parts;
    int variant;    // picks the melody: the same variant gives the same tune
    int transpose;  // semitones for the whole section
};

enum class LeadVoice { Square, Saw, Flute };

struct Score {
    double bpm;
    int key;  // MIDI note of the key's root, in the bass's octave
    bool minorScale;
    std::vector<Progression> progressions;
    std::vector<Section> sections;
    bool loops;     // a sting plays once
    unsigned seed;  // the melodies
    LeadVoice lead;
    float level;  // evens out loudness between arrangements
};

const Score& ScoreOf(Arrangement a);
int BarsOf(const Score& s);
double SecondsPerStep(const Score& s);  // a sixteenth note
// One pass through every section.
double SecondsOf(const Score& s);

}  // namespace content::music
