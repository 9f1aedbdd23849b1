/*
 * Turns typed preferences into line-based text and back, and replaces the file on disk so that a
 * failed write leaves the old one in place. On the way out, Encode escapes keys and values into
 * lines and WriteAtomically puts the text in a temporary file that it renames into place. On the
 * way in, Read and Parse push bytes through the same Parser, which fills the caller's
 * PrefFileContents with entries and problems; Finish has to follow the last Feed, because the
 * checks for a cut-off file are made there. Failures travel as strings, with "" meaning success.
 * The state shared between calls is the fsync switch and the counter that keeps temporary names
 * apart.
 */
#include "engine/prefs/pref_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string_view>

#include "engine/text/float_chars.h"
#include "engine/text/utf8.h"

namespace eng {

namespace {

// The error number is a parameter so that a caller can save errno before a close that may change
// it, as CopyFile does.
std::string Errno(const char* what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

std::atomic<bool> gSync{true};  // SetSyncForTests

// The parameter is unsigned on purpose: as a signed char, a UTF-8 byte from 0x80 up would be
// negative, pass the < 0x20 test and be escaped.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// Always writes two digits, which is what Unescape demands: 0x1b gives 1 and 11, so \x1b.
void AppendHexByte(std::string& out, unsigned char c) {
    static const char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
}

// The result holds no raw newline or other control byte, so an entry stays on one line. Spaces are
// escaped for keys only, because Entry ends the key at the first space after it; a value runs to
// the end of the line and keeps its spaces. The key "a b" becomes a\sb.
std::string Escape(const std::string& in, bool escapeSpace) {
    std::string out;
    out.reserve(in.size());
    for (char ch : in) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case ' ':
                if (escapeSpace) {
                    out += "\\s";
                } else {
                    out += ' ';
                }
                break;
            default:
                // Reached for control bytes without a short form. Bytes from 0x80 up go through
                // unchanged, so UTF-8 text stays readable in the file.
                if (IsControl(c)) {
                    AppendHexByte(out, c);
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

// Returns -1 for anything that is not a hex digit. Upper case is read too, although AppendHexByte
// writes lower case.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A short, printable excerpt of bad input for an error line: control bytes and bytes that are
// not UTF-8 in the file's own \xHH form, never cut inside a character.
std::string Quote(std::string_view text) {
    constexpr std::size_t kMax = 40;
    std::string_view clipped = Utf8::ClipAtBoundary(text, kMax);
    // Escape has to run first: in the other order it would double the backslashes that
    // Utf8::Escaped adds. The 40-byte limit applies before escaping, so the quoted text can come
    // out longer.
    std::string out = "\"" + Utf8::Escaped(Escape(std::string(clipped), false)) + "\"";
    if (clipped.size() < text.size()) out += "...";
    return out;
}

// Undoes Escape; returns "" on success or what is wrong.
std::string Unescape(std::string_view in, std::string& out) {
    // After a failure, out holds whatever was decoded up to the bad spot, so callers must look at
    // the returned text before using it.
    out.clear();
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        // Escape leaves no raw control byte, so one found here was not written by it.
        if (IsControl(c)) {
            std::string hex;
            AppendHexByte(hex, c);
            // hex is \x1b for byte 0x1b; dropping the backslash and putting 0 in front gives 0x1b.
            return "raw control byte 0" + hex.substr(1) + " (binary data?)";
        }
        if (c != '\\') {
            out += in[i];
            continue;
        }
        // This check also keeps the read of in[++i] below inside the text.
        if (i + 1 == in.size()) return "unterminated escape at the end of the line";
        char e = in[++i];
        switch (e) {
            case '\\':
                out += '\\';
                break;
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // i stands on the 'x'. A digit past the end counts as -1, the same as a wrong one,
                // so \x4 at the end of the text gives hi = 4, lo = -1 and an error.
                int hi = i + 1 < in.size() ? HexDigit(in[i + 1]) : -1;
                int lo = i + 2 < in.size() ? HexDigit(in[i + 2]) : -1;
                if (hi < 0 || lo < 0) return "unterminated escape \\x (needs two hex digits)";
                out += static_cast<char>(hi * 16 + lo);
                // Leaves i on the second digit; the loop's own ++i then moves past it.
                i += 2;
                break;
            }
            default:
                // i - 1 is the backslash, so the message shows the escape as a pair.
                return "unknown escape " + Quote(in.substr(i - 1, 2));
        }
    }
    return "";
}

// The whole text has to be a number: "12x" parses as 12 but stops before the x and is refused. A
// leading space or '+' and a value outside int's range are refused by from_chars itself.
bool ParseInt(std::string_view s, int& v) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& v) {
    // NaN travels as its raw bits because a decimal form would lose its sign and payload. Exactly
    // eight hex digits are needed to fill the 32 bits.
    if (s.starts_with("nan:")) {
        s.remove_prefix(4);
        if (s.size() != 8) return false;
        std::uint32_t bits = 0;
        for (char c : s) {
            int d = HexDigit(c);
            if (d < 0) return false;
            bits = bits * 16 + static_cast<std::uint32_t>(d);
        }
        // Copies the bit pattern; a cast would convert the integer's numeric value instead.
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    if (s.empty()) return false;
    auto [end, ec] = FromChars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

// Splits the input into lines without ever holding more than one (capped) line in memory,
// so a huge or binary file costs no more than a normal one.
class Parser {
public:
    explicit Parser(PrefFileContents& out) : out_(out) {}

    // A chunk may end anywhere, even in the middle of a line: the unfinished part waits in line_
    // for the next Feed or for Finish.
    void Feed(const char* data, std::size_t size) {
        if (oversize_) return;
        // fed_ never goes past the bound, so the subtraction cannot wrap. A file of exactly
        // kMaxFileBytes is not oversize: the remainder is then 0, and it takes one more byte to
        // set the flag.
        if (size > PrefFile::kMaxFileBytes - fed_) {
            size = PrefFile::kMaxFileBytes - fed_;
            oversize_ = true;
        }
        fed_ += size;
        while (size > 0) {
            const char* nl = static_cast<const char*>(std::memchr(data, '\n', size));
            std::size_t take = nl ? static_cast<std::size_t>(nl - data) : size;
            Append(data, take);
            if (!nl) return;
            Line(true);
            // The extra 1 steps over the '\n', which take does not include.
            data += take + 1;
            size -= take + 1;
        }
    }

    // Past kMaxFileBytes, Feed takes nothing more.
    bool full() const { return oversize_; }

    // Call once, after the last Feed.
    void Finish() {
        if (oversize_) {
            // The bound cut the file: what follows the last whole line is not its end.
            Problem(lineNo_ + 1,
                    "the file is larger than " + std::to_string(PrefFile::kMaxFileBytes) +
                        " bytes; only that much of it was read",
                    true);
            return;
        }
        // A last line without '\n' is still pending here. tooLong_ is tested too because Append
        // empties line_ when a line grows past the limit.
        if (!line_.empty() || tooLong_) Line(false);
        if (lineNo_ == 0) {
            // cutShort_ means the cut has been reported already, so it is not told a second time
            // as a missing end line.
            Problem(1, "the file is empty");
        } else if (!sawEnd_ && !cutShort_) {
            Problem(lineNo_ + 1, "no end line (the file was cut short)");
        }
    }

private:
    void Append(const char* data, std::size_t n) {
        if (tooLong_) return;
        // A line of exactly kMaxLine bytes is still kept. Once over, the rest of the line is
        // dropped until Line resets the flag.
        if (line_.size() + n > PrefFile::kMaxLine) {
            tooLong_ = true;
            // The swap gives the buffer's memory back; clear would keep its capacity.
            std::string().swap(line_);
            return;
        }
        line_.append(data, n);
    }

    // always: kept even past kProblemsKept (what stopped the reading must be told).
    void Problem(int line, std::string what, bool always = false) {
        if (always || out_.problems.size() < PrefFile::kProblemsKept)
            out_.problems.push_back({line, std::move(what)});
        // Counts problems that were not stored as well, so callers can say how many there were in
        // total.
        ++out_.problemCount;
    }

    // complete is false only for the last line, when Finish finds it without a '\n'. The branches
    // go by priority: the first line is judged as a header whatever its state, and an overlong
    // line is reported before its content matters, since that content is gone.
    void Line(bool complete) {
        ++lineNo_;
        // A view into line_, so it must not be used after the clear at the end.
        std::string_view line = line_;
        // CR LF from an editor on another system is a line end too; a CR in the data is always
        // written escaped, so a raw one before the LF can only be part of the line end.
        if (complete && line.ends_with('\r')) line.remove_suffix(1);
        if (lineNo_ == 1) {
            Header(line, complete);
        } else if (tooLong_) {
            // Counted as an entry so that one overlong line does not also make the end line's
            // count look wrong.
            ++entryLines_;
            Problem(lineNo_, "line longer than " + std::to_string(PrefFile::kMaxLine) + " bytes");
        } else if (sawEnd_) {
            Problem(lineNo_, "text after the end line");
        } else if (!complete) {
            // A cut line is not parsed even if it looks valid: "i lives 12" could be the start of
            // "i lives 120".
            cutShort_ = true;
            Problem(lineNo_, "the last line is incomplete (the file was cut short)");
        } else if (!line.empty()) {
            Entry(line);
        }
        line_.clear();
        tooLong_ = false;
    }

    // Only records what is wrong; the lines that follow are still parsed, and the caller decides
    // what to do with them.
    void Header(std::string_view line, bool complete) {
        std::string_view header = PrefFile::kHeader;
        if (tooLong_) {
            Problem(1, "not a preference file (the first line is over " + std::to_string(PrefFile::kMaxLine) +
                           " bytes)");
        } else if (line == header && !complete) {
            cutShort_ = true;
            Problem(1, "the file was cut short after the header");
        } else if (line.starts_with("trilane-prefs ") && line != header) {
            // 14 is the length of "trilane-prefs ", so only the version part is quoted.
            Problem(1, "unsupported version " + Quote(line.substr(14)) + " (expected \"" +
                           std::string(header) + "\")");
        } else if (line != header) {
            Problem(1, "not a preference file (header " + Quote(line) + ", expected \"" +
                           std::string(header) + "\")");
        }
    }

    // Splits at the first two spaces. In "s player\sname Ann Lee" the type is s, the key decodes
    // to "player name" and the value is "Ann Lee". A bad line is reported and skipped, and the
    // lines after it are still read.
    void Entry(std::string_view line) {
        std::size_t sp1 = line.find(' ');
        // Without a space sp1 is npos and the whole line becomes the type, so a bare "end" still
        // lands in the branch below and is reported as a bad end line.
        std::string_view type = line.substr(0, sp1);
        if (type == "end") {
            sawEnd_ = true;
            int count = -1;
            if (sp1 == std::string_view::npos || !ParseInt(line.substr(sp1 + 1), count) || count < 0) {
                Problem(lineNo_, "bad end line " + Quote(line));
            } else if (count != entryLines_) {
                Problem(lineNo_, "the end line counts " + std::to_string(count) + " entries, the file has " +
                                     std::to_string(entryLines_));
            }
            return;
        }
        // Counted before any check, so a malformed line is one problem and not also a count
        // mismatch.
        ++entryLines_;
        if (type != "i" && type != "f" && type != "s") {
            Problem(lineNo_, "unknown entry type " + Quote(type));
            return;
        }
        // Passes npos on when there was no first space, so one test below covers both missing
        // parts.
        std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
        if (sp2 == std::string_view::npos) {
            Problem(lineNo_, "missing key or value");
            return;
        }
        std::string key;
        // For "i lives 3", sp1 is 1 and sp2 is 7, so the key is the 5 bytes from position 2.
        if (std::string err = Unescape(line.substr(sp1 + 1, sp2 - sp1 - 1), key); !err.empty()) {
            Problem(lineNo_, "key: " + err);
            return;
        }
        // May be empty. That is a valid string value, while ParseInt and ParseFloat refuse it.
        std::string_view raw = line.substr(sp2 + 1);
        if (type == "i") {
            int v = 0;
            if (!ParseInt(raw, v)) {
                Problem(lineNo_, "bad int value " + Quote(raw));
                return;
            }
            // Assigning, not inserting, is what lets the last line of a key win, even when it has
            // another type than the earlier one.
            out_.entries.insert_or_assign(std::move(key), v);
        } else if (type == "f") {
            float v = 0;
            if (!ParseFloat(raw, v)) {
                Problem(lineNo_, "bad float value " + Quote(raw));
                return;
            }
            out_.entries.insert_or_assign(std::move(key), v);
        } else {
            std::string v;
            if (std::string err = Unescape(raw, v); !err.empty()) {
                Problem(lineNo_, "value: " + err);
                return;
            }
            out_.entries.insert_or_assign(std::move(key), std::move(v));
        }
    }

    // Owned by the caller and has to outlive the parser.
    PrefFileContents& out_;
    std::string line_;
    bool tooLong_ = false;
    bool sawEnd_ = false;
    bool cutShort_ = false;
    bool oversize_ = false;
    // Bytes accepted so far, newlines included.
    std::size_t fed_ = 0;
    int lineNo_ = 0;
    int entryLines_ = 0;
};

// "prefs" gives ".", "/prefs" gives "/" and "/a/prefs" gives "/a". The first two are special
// because cutting at the slash would leave an empty name that cannot be opened.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkdir -p, with 0700 for every folder it has to create.
std::string MakeFolders(const std::string& dir) {
    struct stat st {};
    // The usual case, settled with a single call.
    if (::stat(dir.c_str(), &st) == 0) return "";
    // Starts at 1 so that a leading '/' does not yield an empty prefix, and runs to size() so that
    // the last folder is made too: "/a/b" creates "/a" at 2 and "/a/b" at 4.
    for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/') continue;
        std::string prefix = dir.substr(0, pos);
        // EEXIST is normal for the upper folders, and also when another process creates the same
        // folder at the same moment.
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return Errno(("cannot create folder " + prefix).c_str(), errno);
        }
    }
    return "";
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. After an
// error, part of the text may already be in the file.
std::string WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Errno("write", errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return "";
}

// The new name is stored in the folder, not in the file, so without this a power cut could undo a
// rename or link whose file is already on disk. Failures are not reported, since the file is in
// place by then.
void SyncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems refuse fsync on folders (EINVAL); the rename still happened.
    if (gSync) ::fsync(fd);
    ::close(fd);
}

// *exists separates a name already in use from real failures, so that KeepAside can go on to the
// next name.
std::string CopyFile(const std::string& from, const std::string& to, bool* exists) {
    *exists = false;
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Errno("open", errno);
    // O_EXCL makes creation fail if the name exists, so an earlier copy is never overwritten.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        int err = errno;
        ::close(in);
        *exists = err == EEXIST;
        return Errno("create", err);
    }
    std::string error;
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Errno("read", errno);
            break;
        }
        if (n == 0) break;
        error = WriteAll(out, std::string(buf, static_cast<std::size_t>(n)));
        if (!error.empty()) break;
    }
    if (error.empty() && gSync && ::fsync(out) != 0) error = Errno("fsync", errno);
    ::close(out);
    ::close(in);
    // Removes a half-made copy. O_EXCL succeeded above, so the file is one this call created.
    if (!error.empty()) ::unlink(to.c_str());
    return error;
}

}  // namespace

std::string PrefFile::EscapeKey(const std::string& key) {
    return Escape(key, true);
}
std::string PrefFile::EscapeValue(const std::string& value) {
    return Escape(value, false);
}

std::string PrefFile::FormatFloat(float v) {
    if (std::isnan(v)) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        char buf[16];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, bits, 16);
        std::string hex(buf, end);
        // ParseFloat accepts nothing but eight digits, and to_chars writes no leading zeros. A NaN
        // with bits 0x7fc00000 becomes nan:7fc00000.
        return "nan:" + std::string(8 - hex.size(), '0') + hex;
    }
    return FloatText(v);
}

namespace {

// The letter written here selects the branch in Parser::Entry, and EncodedSize computes the length
// of the same line; a change to the layout has to be made in all three.
void AppendEntry(std::string& out, const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        out += "i ";
        out += PrefFile::EscapeKey(key);
        out += ' ';
        out += std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
        out += "f ";
        out += PrefFile::EscapeKey(key);
        out += ' ';
        out += PrefFile::FormatFloat(*f);
    } else {
        out += "s ";
        out += PrefFile::EscapeKey(key);
        out += ' ';
        out += PrefFile::EscapeValue(std::get<std::string>(value));
    }
    out += '\n';
}

}  // namespace

namespace {

// What Escape makes of `in`, in bytes, without making it: the store sizes every write by it.
std::size_t EscapedSize(std::string_view in, bool escapeSpace) {
    // Starts from the unescaped length and adds what each escape costs: 1 for a two-character
    // form, 3 for \xHH. The key "a b" gives 3 + 1 = 4. The conditions have to stay in step with
    // the cases in Escape.
    std::size_t size = in.size();
    for (char ch : in) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '\n' || c == '\r' || c == '\t' || (c == ' ' && escapeSpace))
            size += 1;
        else if (c != ' ' && IsControl(c))
            size += 3;
    }
    return size;
}

}  // namespace

// For the key "lives" and the int 3: 2 + 5 + 1 + 1 and one digit make 10, the length of "i lives
// 3" with its newline.
std::size_t PrefFile::EncodedSize(const std::string& key, const PrefValue& value) {
    std::size_t size = 2 + EscapedSize(key, true) + 1 + 1;  // "i ", the key, ' ', the '\n'
    if (const int* i = std::get_if<int>(&value)) {
        // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room
        // and its error code can be ignored.
        char digits[16];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, *i);
        (void)ec;
        return size + static_cast<std::size_t>(end - digits);
    }
    if (const float* f = std::get_if<float>(&value)) return size + FormatFloat(*f).size();
    return size + EscapedSize(std::get<std::string>(value), false);
}

std::string PrefFile::Encode(const std::map<std::string, PrefValue>& entries) {
    std::string out = kHeader;
    out += '\n';
    // The map iterates in key order, so equal maps give identical text.
    for (const auto& [key, value] : entries) AppendEntry(out, key, value);
    // One line was written per entry, so this equals the parser's own count. An empty map still
    // gets "end 0", which marks the file as complete.
    out += "end " + std::to_string(entries.size()) + "\n";
    return out;
}

PrefFileContents PrefFile::Parse(const std::string& text) {
    PrefFileContents out;
    // Text in memory counts as a file that is there, so empty text is reported as damage and not
    // taken for a fresh install.
    out.exists = true;
    Parser parser(out);
    parser.Feed(text.data(), text.size());
    parser.Finish();
    return out;
}

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

bool IsLink(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, where stat would report what it leads to. A path that cannot
    // be looked at counts as no link.
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

std::string PrefFile::FollowLinks(const std::string& path, std::string* error) {
    // The kernel's own limit on links in a row.
    constexpr int kMaxHops = 40;
    std::string p = path;
    for (int hop = 0; hop < kMaxHops; ++hop) {
        struct stat st {};
        // A failed lstat ends the walk without an error, so a path that does not exist yet, or the
        // missing target of a link, is returned as the file to create.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        // st_size is normally the length of the target, but some file systems report 0 for links,
        // hence the fallback of 4096.
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
        if (n < 0) {
            *error = Errno(("cannot read the link " + p).c_str(), errno);
            return "";
        }
        // readlink adds no terminator; its result is the length.
        target.resize(static_cast<std::size_t>(n));
        // A relative target is relative to the link's own folder.
        p = target.starts_with('/') ? target : FolderOf(p) + "/" + target;
    }
    *error = "the link " + path + " leads through more than " + std::to_string(kMaxHops) + " links";
    return "";
}

PrefFileContents PrefFile::Read(const std::string& path) {
    PrefFileContents out;
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR: a file stands where a folder should be; there is no preference file to lose.
        if (errno != ENOENT && errno != ENOTDIR) {
            out.exists = true;
            out.readError = Errno("cannot open the preference file", errno);
        }
        // exists is still false here, which tells the caller there is nothing to load.
        return out;
    }
    out.exists = true;
    struct stat st {};
    // Asks about the open descriptor, not the path, so the check and the reads below concern the
    // same file even if the path is replaced in between.
    if (::fstat(fd, &st) != 0) {
        out.readError = Errno("cannot look at the preference file", errno);
        ::close(fd);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.readError = std::string("the preference file is ") + KindOf(st.st_mode) + ", not a regular file";
        ::close(fd);
        return out;
    }
    Parser parser(out);
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.readError = Errno("reading the preference file failed", errno);
            // What was parsed before the failure is dropped, so part of a file is not handed over
            // as if it were all of it.
            out.entries.clear();
            out.problems.clear();
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        parser.Feed(buf, static_cast<std::size_t>(n));
        // Stops the reading too, so the rest of a huge file costs no time.
        if (parser.full()) break;
    }
    ::close(fd);
    parser.Finish();
    return out;
}

// The path must be the one given to WriteAtomically, which names it in its errors even when a link
// led elsewhere. Text without that prefix comes back unchanged.
std::string PrefFile::WriteFailureReason(const std::string& path, const std::string& error) {
    std::string prefix = "cannot write " + path + ": ";
    return error.starts_with(prefix) ? error.substr(prefix.size()) : error;
}

void PrefFile::SetSyncForTests(bool sync) {
    gSync = sync;
}

std::string PrefFile::WriteAtomically(const std::string& path, const std::string& text) {
    // Shared by all calls in the process; together with the pid it gives simultaneous writers
    // different temporary names.
    static std::atomic<unsigned> counter{0};
    std::string target = path;
    if (IsLink(path)) {
        // Replacing the link would leave the file it leads to stale. Write that file instead, in
        // its own folder, and create nothing outside it.
        std::string error;
        target = FollowLinks(path, &error);
        if (target.empty()) return "cannot write " + path + ": " + error;
    } else if (std::string err = MakeFolders(FolderOf(path)); !err.empty()) {
        return "cannot write " + path + ": " + err;
    }
    // The temporary file goes into the target's own folder because rename cannot cross file
    // systems.
    std::string dir = FolderOf(target);
    // The pid in the name lets a later start tell a dead writer's leftovers from a live one's.
    std::string tmp = dir + "/" + BaseOf(target) + ".tmp-" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter.fetch_add(1));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return "cannot write " + path + ": " + Errno("cannot create a temporary file", errno);
    std::string error;
    // The mode given to open is narrowed by the umask and applies only to a new file, so it is set
    // explicitly, before any data is written.
    if (::fchmod(fd, 0600) != 0) error = Errno("chmod", errno);
    if (error.empty()) error = WriteAll(fd, text);
    // Has to come before the rename. Otherwise the new name could reach the disk before the data,
    // and a power cut would leave an empty or short file in place of the old one.
    if (error.empty() && gSync && ::fsync(fd) != 0) error = Errno("fsync", errno);
    // Closes the file even after an earlier error, but reports its own failure only if nothing
    // else went wrong first.
    if (::close(fd) != 0 && error.empty()) error = Errno("close", errno);
    if (error.empty() && ::rename(tmp.c_str(), target.c_str()) != 0) error = Errno("rename", errno);
    // The rename is the last step that can fail, so on this path the old file is untouched.
    if (!error.empty()) {
        ::unlink(tmp.c_str());
        return "cannot write " + path + ": " + error;
    }
    SyncFolder(dir);
    return "";
}

// Lets PrefLock::Take create its lock file before anything has been written to the folder.
std::string PrefFile::MakeFoldersFor(const std::string& path) {
    return MakeFolders(FolderOf(path));
}

std::string PrefFile::KeepAside(const std::string& path, std::string* error) {
    std::string file = FollowLinks(path, error);
    if (file.empty()) return "";
    // A hard link to a link would follow the file it leads to, which is about to be rewritten.
    const bool linked = file != path;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char stamp[32];
    // The stamp has a resolution of one second, so two copies can ask for the same name; the loop
    // below tells them apart.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = file + ".damaged-" + stamp;
    for (int n = 1; n <= 100; ++n) {
        // The first try uses the plain name, later ones end in -2 up to -100.
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        // A hard link to the plain file costs nothing and keeps its bytes, since every rewrite
        // is a new file renamed over it; copy where links are refused.
        if (!linked) {
            // link fails if the name exists, so this claims the name and keeps the bytes in a
            // single step.
            if (::link(file.c_str(), name.c_str()) == 0) {
                SyncFolder(FolderOf(file));
                return name;
            }
            // Only a name in use moves on to the next number; any other refusal falls through to
            // the copy under the same name.
            if (errno == EEXIST) continue;
        }
        bool exists = false;
        std::string err = CopyFile(file, name, &exists);
        if (err.empty()) {
            SyncFolder(FolderOf(file));
            return name;
        }
        if (exists) continue;
        *error = "cannot copy it to " + name + ": " + err;
        return "";
    }
    *error = "too many kept-aside copies named " + base;
    return "";
}

// Works on a best-effort basis: a link that cannot be followed or a folder that cannot be opened
// ends it silently.
void PrefFile::RemoveStaleTemporaries(const std::string& path) {
    std::string error;
    std::string file = FollowLinks(path, &error);
    if (file.empty()) return;
    std::string dir = FolderOf(file);
    std::string prefix = BaseOf(file) + ".tmp-";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (!name.starts_with(prefix)) continue;
        std::string_view rest = name.substr(prefix.size());
        long pid = 0;
        // Parsing stops at the '-' after the pid: for "prefs.tmp-4321-7", rest is "4321-7" and pid
        // becomes 4321.
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        // Files of this very process are left alone, since another thread may be writing one now.
        if (ec != std::errc() || pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 is not delivered; it only asks whether the process exists. Success or a refusal
        // such as EPERM means it does, so only ESRCH lets the file be removed. If the pid now
        // belongs to an unrelated process, the file stays until a later call.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlink((dir + "/" + std::string(name)).c_str());
    }
    ::closedir(d);
}

}  // namespace eng
