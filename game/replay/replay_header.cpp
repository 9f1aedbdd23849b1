/*
 * Writes and reads the state a replay starts from, as comment lines of an input script. Lines()
 * puts the header together, Trailer() adds what is known once the run is over, and Parse() reads
 * both back in one pass over the whole text, telling the lines apart by their first word. Errors
 * come back as text with the replay's name and a line number, and "" means success. Parse() stores
 * the version without judging it; OtherBuild() is the separate step that compares it with the
 * version set for this process.
 */
#include "game/replay/replay_header.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/text/float_chars.h"

namespace game {

namespace {

// A static inside a function is made on first use, so the version can be set at any point of
// start-up; until then it is empty.
std::string& VersionSlot() {
    static std::string version;
    return version;
}

std::string Real(double v) {
    return eng::FloatText(v);
}

// The whole word must be used up: "1.5x" is refused and not read as 1.5.
bool ReadReal(const std::string& w, double& out) {
    const char* last = w.data() + w.size();
    auto r = eng::FromChars(w.data(), last, out);
    return r.ec == std::errc() && r.ptr == last;
}

// The same rule for whole numbers. A value too large for Int, a leading plus sign or a tail such
// as "12px" is refused.
template <class Int>
bool ReadInt(const std::string& w, Int& out) {
    const char* last = w.data() + w.size();
    auto r = std::from_chars(w.data(), last, out);
    return r.ec == std::errc() && r.ptr == last;
}

bool ReadFlag(const std::string& w, bool& out) {
    if (w != "0" && w != "1") return false;
    out = w == "1";
    return true;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

void SetBuildVersion(const std::string& version) {
    VersionSlot() = version;
}

const std::string& BuildVersion() {
    return VersionSlot();
}

// The newline is part of the match, so a first line that merely begins with the same words is not
// taken for a replay.
bool ReplayHeader::IsReplay(const std::string& text) {
    return text.rfind(std::string("# ") + kMagic + "\n", 0) == 0;
}

std::string ReplayHeader::Lines() const {
    std::string s;
    s += std::string("# ") + kMagic + "\n";
    s += "# version " + version + "\n";
    s += "# scene " + scene + "\n";
    s += "# seed " + std::to_string(seed) + "\n";
    // Left out for other runs; Parse() takes the presence of this line as the daily flag.
    if (daily) s += "# daily " + date + "\n";
    s += "# screen " + std::to_string(screenWidth) + " " + std::to_string(screenHeight) + "\n";
    s += "# clock " + Real(clock.elapsed) + " " + Real(clock.time) + " " + Real(clock.fixedAccumulator) +
         " " + Real(ignorePressesUntil) + "\n";
    s += "# ads " + Real(adFill) + " " + Real(adLatency) + " " + Real(adError) + " " + Real(adLength) + " " +
         std::to_string(adSeed) + (adAutoClose ? " 1" : " 0") + "\n";
    s += std::string("# network ") + (online ? "online" : "offline") + "\n";
    s += "# process " + std::to_string(processScore) + " " + (stopWatch ? "1" : "0") + " " +
         (gameOver ? "1" : "0") + " " + (gameStarted ? "1" : "0") + "\n";
    // The encoded store has lines of its own, so each gets the "# store " prefix to stay a comment
    // in the script. Parse() strips the prefixes and joins the lines again.
    std::istringstream file(eng::PrefFile::Encode(store));
    for (std::string line; std::getline(file, line);) s += "# store " + line + "\n";
    return s;
}

std::string ReplayHeader::OtherBuild(const std::string& name) const {
    // Versions must be equal to the letter; there is no notion of an older or newer one that would
    // still do.
    if (version == BuildVersion()) return "";
    return name + " was recorded by Trilane " + version + " and this is Trilane " + BuildVersion() +
           ": a run may go otherwise in another build, so it is not played";
}

std::string ReplayHeader::Trailer(std::int64_t frames, int score) {
    return "# frames " + std::to_string(frames) + "\n# score " + std::to_string(score) + "\n";
}

std::string ReplayHeader::Parse(const std::string& text, const std::string& name, ReplayHeader& out) {
    // Starting from defaults gives optional lines that are absent a known value and clears what an
    // earlier call left. After an error, out may be partly filled and should not be used.
    out = ReplayHeader{};
    if (!IsReplay(text)) return name + ":1: not a replay (it does not start with '# " + kMagic + "')";
    std::istringstream in(text);
    std::string raw, storeText;
    // These six are required. The rest may be missing and then keep their defaults.
    bool seen[6] = {};  // version, scene, seed, screen, clock, store
    int line = 0;
    // Captures line by reference, so a message carries the value the counter has when fail is
    // called.
    auto fail = [&](const std::string& what) { return name + ":" + std::to_string(line) + ": " + what; };
    while (std::getline(in, raw)) {
        ++line;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Lines of the script itself are passed over, not taken as the end of the header, which is
        // how the trailer after them is still found.
        if (raw.rfind("# ", 0) != 0) continue;
        const std::string body = raw.substr(2);
        // "# screen 1280 720" gives the key "screen", the rest "1280 720" and two words. For a key
        // standing alone, find() returns npos, the key is the whole body and the rest is empty.
        const std::string key = body.substr(0, body.find(' '));
        const std::string rest = body.size() > key.size() ? body.substr(key.size() + 1) : "";
        const std::vector<std::string> w = Words(rest);
        if (key == "store") {
            // Takes the rest as it stands, not the split words, so spacing inside a stored line
            // survives. Store lines add up, while a repeated single-value line replaces the one
            // before.
            storeText += rest + "\n";
            seen[5] = true;
        } else if (key == "version") {
            out.version = rest;
            seen[0] = true;
        } else if (key == "scene") {
            if (w.size() != 1) return fail("'scene' takes a scene name");
            out.scene = w[0];
            seen[1] = true;
        } else if (key == "seed") {
            if (w.size() != 1 || !ReadInt(w[0], out.seed)) return fail("'seed' takes a whole number");
            seen[2] = true;
        } else if (key == "daily") {
            if (w.size() != 1 || w[0].size() != 10) return fail("'daily' takes a date, YYYY-MM-DD");
            out.daily = true;
            out.date = w[0];
        } else if (key == "screen") {
            // Both sides must lie between 1 and 16384 pixels, so a zero, negative or huge size
            // never gets past the header.
            if (w.size() != 2 || !ReadInt(w[0], out.screenWidth) || !ReadInt(w[1], out.screenHeight) ||
                out.screenWidth < 1 || out.screenHeight < 1 || out.screenWidth > 16384 ||
                out.screenHeight > 16384)
                return fail("'screen' takes a width and a height in pixels");
            seen[3] = true;
        } else if (key == "clock") {
            if (w.size() != 4 || !ReadReal(w[0], out.clock.elapsed) || !ReadReal(w[1], out.clock.time) ||
                !ReadReal(w[2], out.clock.fixedAccumulator) || !ReadReal(w[3], out.ignorePressesUntil))
                return fail(
                    "'clock' takes four numbers (real time, game time, fixed remainder, ignore until)");
            seen[4] = true;
        } else if (key == "ads") {
            // The sixth value is optional: a line with five leaves adAutoClose at its default.
            // Lines() writes all six.
            if ((w.size() != 5 && w.size() != 6) || !ReadReal(w[0], out.adFill) ||
                !ReadReal(w[1], out.adLatency) || !ReadReal(w[2], out.adError) ||
                !ReadReal(w[3], out.adLength) || !ReadInt(w[4], out.adSeed) ||
                (w.size() == 6 && !ReadFlag(w[5], out.adAutoClose)))
                return fail(
                    "'ads' takes fill, latency, error, length, seed and whether ads close by themselves");
        } else if (key == "network") {
            if (rest != "online" && rest != "offline") return fail("'network' takes online or offline");
            out.online = rest == "online";
        } else if (key == "process") {
            if (w.size() != 4 || !ReadInt(w[0], out.processScore) || !ReadFlag(w[1], out.stopWatch) ||
                !ReadFlag(w[2], out.gameOver) || !ReadFlag(w[3], out.gameStarted))
                return fail("'process' takes a score and three flags (0 or 1)");
        } else if (key == "frames") {
            if (w.size() != 1 || !ReadInt(w[0], out.frames) || out.frames < 0)
                return fail("'frames' takes a frame count");
        } else if (key == "score") {
            if (w.size() != 1 || !ReadInt(w[0], out.score)) return fail("'score' takes a whole number");
        }
        // Other comment lines are notes: a replay is a script, and a script may say anything there.
    }
    static const char* kNames[] = {"version", "scene", "seed", "screen", "clock", "store"};
    // kNames follows the order of seen, and the first one missing is the one reported.
    for (int i = 0; i < 6; ++i)
        if (!seen[i]) {
            // A missing line has no place of its own, so the message points at the top of the
            // replay instead of its end.
            line = 1;
            return fail(std::string("the header has no '# ") + kNames[i] + "' line");
        }
    // Parsed after the loop because the store is complete only when all its lines have been
    // joined.
    eng::PrefFileContents store = eng::PrefFile::Parse(storeText);
    if (!store.problems.empty()) {
        line = 1;
        // The store line named here counts within the joined store text, not within the replay,
        // and only the first problem is told.
        return fail("the store in the header is damaged (store line " +
                    std::to_string(store.problems[0].line) + ": " + store.problems[0].what + ")");
    }
    // Moved in only once the store has proved whole, so a damaged one never reaches the caller in
    // part.
    out.store = std::move(store.entries);
    return "";
}

}  // namespace game
