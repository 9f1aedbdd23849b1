/*
 * Writes and reads a progress export: a header line, a byte-counted section holding a preference
 * file, and an end line. Decode moves one position through the text, taking the framing by lines
 * and the section body by its count, so text inside the body is not mistaken for framing. Failures
 * return through Refuse, with no entries.
 */
#include "engine/prefs/progress_file.h"

#include <cerrno>
#include <cstdlib>

namespace eng {

namespace {

// The next line of text from pos (without its '\n'); false at the end or when no '\n' ends it.
bool NextLine(const std::string& text, std::size_t& pos, std::string& line) {
    if (pos >= text.size()) return false;
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) return false;
    line = text.substr(pos, end - pos);
    pos = end + 1;
    return true;
}

int LineAt(const std::string& text, std::size_t pos) {
    int line = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Starts from a fresh result, so ok stays false and entries Decode has already gathered do not
// reach the caller.
ProgressImport Refuse(const std::string& text, std::size_t pos, const std::string& what) {
    ProgressImport r;
    r.error = "line " + std::to_string(LineAt(text, pos)) + ": " + what;
    return r;
}

}  // namespace

std::string ProgressFile::Encode(const std::map<std::string, PrefValue>& entries) {
    const std::string prefs = PrefFile::Encode(entries);
    return std::string(kHeader) + "\nprefs " + std::to_string(prefs.size()) + "\n" + prefs + "end\n";
}

ProgressImport ProgressFile::Decode(const std::string& text) {
    if (text.size() > kMaxBytes)
        return Refuse(text, 0,
                      "the file is " + std::to_string(text.size()) + " bytes, more than an export can be");
    std::size_t pos = 0;
    std::string line;
    if (!NextLine(text, pos, line) || line != kHeader)
        return Refuse(text, 0,
                      "not a Trilane progress file (it should begin \"" + std::string(kHeader) + "\")");

    ProgressImport out;
    bool sawPrefs = false;
    for (;;) {
        // Kept because NextLine moves pos past the line that a refusal has to name.
        const std::size_t lineStart = pos;
        if (!NextLine(text, pos, line)) return Refuse(text, lineStart, "the file is cut short (no end line)");
        if (line == "end") break;
        const std::size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        if (name != "prefs") return Refuse(text, lineStart, "unknown section \"" + name + "\"");
        if (sawPrefs) return Refuse(text, lineStart, "a second prefs section");
        sawPrefs = true;
        // Without the npos test, space + 1 would wrap to 0 and the whole line would be taken as
        // the count.
        const std::string count = space == std::string::npos ? "" : line.substr(space + 1);
        char* endp = nullptr;
        errno = 0;
        const unsigned long long n = std::strtoull(count.c_str(), &endp, 10);
        // strtoull accepts a minus sign and wraps the value, hence the '-' test; errno catches
        // overflow and *endp trailing characters, as in "12x".
        if (count.empty() || *endp != '\0' || errno != 0 || count[0] == '-' || n > PrefFile::kMaxFileBytes)
            return Refuse(text, lineStart, "bad section size \"" + count + "\"");
        // pos is at most text.size() here, so the unsigned subtraction cannot wrap.
        if (n > text.size() - pos) return Refuse(text, lineStart, "the prefs section is cut short");
        const std::string prefs = text.substr(pos, static_cast<std::size_t>(n));
        PrefFileContents c = PrefFile::Parse(prefs);
        if (!c.problems.empty()) {
            const PrefFileProblem& p = c.problems.front();
            return Refuse(text, pos, "in the preferences, line " + std::to_string(p.line) + ": " + p.what);
        }
        // A count that stops mid-line would otherwise leave the rest of that line to be read as a
        // section name.
        if (!prefs.empty() && prefs.back() != '\n')
            return Refuse(text, pos, "the prefs section does not end at a line's end");
        out.entries = std::move(c.entries);
        pos += static_cast<std::size_t>(n);
    }
    if (pos != text.size()) return Refuse(text, pos, "something follows the end line");
    if (!sawPrefs) return Refuse(text, 0, "no prefs section");
    out.ok = true;
    return out;
}

}  // namespace eng
