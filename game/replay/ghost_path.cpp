/*
 * Turns a run into evenly spaced samples, writes them as compact text, reads that text back and
 * answers where the runner was at a given time. While recording, Observe() fills the time grid
 * from frames of uneven length and remembers the last frame, which Lines() may add as a final
 * sample off the grid. FromReplay() undoes the encoding by summing the differences in the order
 * they were written, so the two must change together. At() and duration() take their times from
 * TimeOf(), which knows about that final sample.
 */
#include "game/replay/ghost_path.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace game {

namespace {

constexpr double kPathUnits = 100;  // hundredths of a unit
constexpr const char* kPathFormat = "v1";
constexpr std::size_t kPathLineLength = 100;  // characters of tokens on one line, about

// Rounds to the nearest hundredth, so -1.62 becomes -162; the differences are then taken between
// whole numbers.
std::int64_t ToHundredths(double v) {
    return std::llround(v * kPathUnits);
}

bool IsDoingLetter(char c) {
    return c == 'R' || c == 'J' || c == 'S' || c == 'G' || c == 'C';
}

GhostPath::Sample BlendSamples(const GhostPath::Sample& a, const GhostPath::Sample& b, double f) {
    return {a.depth + (b.depth - a.depth) * f, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, b.doing};
}

// "a", "a,x" or "a,x,b": false when it is none of them.
bool ReadPathStep(const std::string& token, std::int64_t d[3]) {
    // Fields the token leaves out keep what the caller put in d, so "5" sets d[0] alone. A
    // trailing comma fails because no digits follow it, and a fourth field fails at the comma
    // before it.
    const char* at = token.data();
    const char* end = at + token.size();
    int n = 0;
    while (n < 3) {
        auto r = std::from_chars(at, end, d[n]);
        if (r.ec != std::errc()) return false;
        ++n;
        at = r.ptr;
        if (at == end) return true;
        if (*at != ',' || n == 3) return false;
        ++at;
    }
    return false;
}

}  // namespace

void GhostPath::Add(Sample s) {
    samples_.push_back(s);
}

void GhostPath::Observe(double t, double depth, double x, double y, Doing doing) {
    const Sample now{depth, x, y, doing};
    if (samples_.empty()) {
        // The first observation counts as time 0 whatever t says.
        Add(now);  // the sample at run time 0
        lastT_ = 0;
        last_ = now;
        return;
    }
    // Besides keeping time from going back, this test keeps the division below from dividing by
    // zero.
    if (t > lastT_) {
        // Sample k belongs to time k * kStep, so the next one due is the current count. With one
        // sample held, a last frame at 0.08 and this one at 0.25, the samples for 0.1 and 0.2 are
        // added, about 0.12 and 0.71 of the way between the two frames.
        for (std::size_t k = samples_.size(); static_cast<double>(k) * kStep <= t; ++k)
            Add(BlendSamples(last_, now, (static_cast<double>(k) * kStep - lastT_) / (t - lastT_)));
        lastT_ = t;
    }
    // Time standing still (a pause, a crash) still moves what the next samples start from.
    last_ = now;
}

std::string GhostPath::Lines(bool endsCrashed) const {
    if (samples_.empty()) return "";
    // Where the runner stopped after the last whole step (a crash between two samples): one more
    // sample, so the ghost ends where the run did.
    std::vector<Sample> all = samples_;
    // 26 samples reach 2.5 seconds; if the last frame was at 2.537, a 27th sample is added and the
    // "end" line says 2537.
    const bool tail = lastT_ > static_cast<double>(samples_.size() - 1) * kStep;
    if (tail) all.push_back(last_);
    std::string out, line = std::string("# path ") + kPathFormat;
    std::int64_t before[3] = {0, 0, 0}, step[3] = {0, 0, 0};
    Doing doing = Doing::Run;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Sample& s = all[i];
        const std::int64_t q[3] = {ToHundredths(s.depth), ToHundredths(s.x), ToHundredths(s.y)};
        const std::int64_t d[3] = {q[0] - before[0], q[1] - before[1], q[2] - before[2]};
        // Depth and height store the change in their step. Depths of 0, 14 and 28 units give steps
        // of 0, 1400 and 1400, written as 0, 1400 and 0.
        const std::int64_t a = d[0] - step[0], b = d[2] - step[2];
        const Doing now = endsCrashed && i + 1 == all.size() ? Doing::Crashed : s.doing;
        std::string token;
        if (now != doing) token += static_cast<char>(now);
        token += std::to_string(a);
        // Fields are told apart by position, so a sideways step of 0 is still written when a
        // height change follows it, as in "0,0,-20".
        if (d[1] != 0 || b != 0) token += "," + std::to_string(d[1]);
        if (b != 0) token += "," + std::to_string(b);
        // The second test keeps a token that is too long by itself from putting out a line without
        // tokens. The differences and the letter carry on across the break, so the lines must be
        // read in order.
        if (line.size() + token.size() + 1 > kPathLineLength && line != "# path") {
            out += line + "\n";
            line = "# path";
        }
        line += " " + token;
        for (int k = 0; k < 3; ++k) {
            before[k] = q[k];
            step[k] = d[k];
        }
        doing = now;
    }
    out += line + "\n";
    if (tail) out += "# path end " + std::to_string(std::llround(lastT_ * 1000)) + "\n";
    return out;
}

GhostPath GhostPath::FromReplay(const std::string& text) {
    GhostPath path;
    std::istringstream in(text);
    std::int64_t at[3] = {0, 0, 0}, step[3] = {0, 0, 0};
    Doing doing = Doing::Run;
    bool first = true;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("# path ", 0) != 0) continue;
        std::istringstream words(line.substr(7));
        // This line also starts with "# path ", so it is handled before its words could be taken
        // for samples.
        if (line.rfind("# path end ", 0) == 0) {
            std::int64_t ms = -1;
            const std::string n = line.substr(11);
            auto r = std::from_chars(n.data(), n.data() + n.size(), ms);
            // An end time needs a grid sample before the final one, hence at least two samples
            // already read.
            if (r.ec != std::errc() || r.ptr != n.data() + n.size() || ms < 0 || path.samples_.size() < 2)
                return {};
            path.endT_ = static_cast<double>(ms) / 1000;
            // It lies after the grid sample before it, and no later than the next grid step.
            const double before = static_cast<double>(path.samples_.size() - 2) * kStep;
            // With 27 samples the grid reaches 2.5, so the end is held above 2.5 and at most at
            // 2.6. The small margin keeps the last two samples at different times.
            path.endT_ = std::clamp(path.endT_, before + 1e-6, before + kStep);
            continue;
        }
        for (std::string w; words >> w;) {
            if (first) {
                if (w != kPathFormat) return {};
                first = false;
                continue;
            }
            // A word from the stream is never empty, so w[0] exists. A letter with no number after
            // it leaves an empty token, which ReadPathStep() refuses.
            if (IsDoingLetter(w[0])) {
                doing = static_cast<Doing>(w[0]);
                w.erase(0, 1);
            }
            std::int64_t d[3] = {0, 0, 0};
            if (!ReadPathStep(w, d)) return {};
            // Depth and height add to the previous step, while the sideways value is the whole
            // step and replaces it.
            step[0] += d[0];
            step[1] = d[1];
            step[2] += d[2];
            for (int k = 0; k < 3; ++k) at[k] += step[k];
            path.Add({static_cast<double>(at[0]) / kPathUnits, static_cast<double>(at[1]) / kPathUnits,
                      static_cast<double>(at[2]) / kPathUnits, doing});
        }
    }
    return path;
}

double GhostPath::TimeOf(std::size_t i) const {
    if (endT_ >= 0 && i + 1 == samples_.size()) return endT_;
    return static_cast<double>(i) * kStep;
}

GhostPath::Sample GhostPath::At(double t) const {
    if (samples_.empty()) return {};
    // Times before the start, and a t that is not a number, count as 0, which keeps the conversion
    // to an unsigned index valid.
    const double f = t > 0 ? t / kStep : 0;
    auto i = static_cast<std::size_t>(f);
    if (i + 1 >= samples_.size()) {
        if (endT_ < 0 || samples_.size() < 2) return samples_.back();
        i = samples_.size() - 2;  // between the last grid sample and where the run stopped
    }
    // The last interval may be shorter than kStep: between 2.5 and 2.537, a time of 2.52 is about
    // 0.54 of the way.
    const double from = TimeOf(i), to = TimeOf(i + 1);
    if (t >= to) return samples_[i + 1];
    // Rounding in the division can pick an interval that starts just after t; the blend then stays
    // at its start instead of going below zero.
    return BlendSamples(samples_[i], samples_[i + 1], t > from ? (t - from) / (to - from) : 0);
}

double GhostPath::duration() const {
    return samples_.empty() ? 0 : TimeOf(samples_.size() - 1);
}

}  // namespace game
