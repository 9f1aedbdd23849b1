#pragma once
// The preference file on disk: its text format, reading it back line by line, and replacing it
// atomically. PrefStore keeps the values; this is everything that touches the file.
//
// Format (one entry per line, every line ends with '\n'; "\r\n" is read as a line end too):
//   trilane-prefs 1
//   i <key> <int>
//   f <key> <float>        shortest decimal that reads back to the same bits; NaN as nan:<hex bits>
//   s <key> <string>       the rest of the line
//   end <number of entries>
// Keys escape '\\', space, and control bytes; strings escape '\\' and control bytes
// (\\ \s \n \r \t \xHH). The end line tells a complete file from one cut short.
#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using PrefValue = std::variant<int, float, std::string>;

struct PrefFileProblem {
    int line = 0;
    std::string what;
};

struct PrefFileContents {
    bool exists = false;    // false: no file there (a fresh install)
    std::string readError;  // set when the file exists but could not be read at all
    // One value per key, the last line of a key winning: memory follows the distinct keys, not
    // the lines.
    std::map<std::string, PrefValue> entries;
    std::vector<PrefFileProblem> problems;  // the first kProblemsKept (and the size bound's); empty if valid
    int problemCount = 0;                   // all of them
};

class PrefFile {
public:
    static constexpr const char* kHeader = "trilane-prefs 1";
    // Longer lines are damage, not data; the store refuses values that would need one.
    static constexpr std::size_t kMaxLine = 1 << 20;
    static constexpr std::size_t kMaxRawEntry = kMaxLine / 4 - 64;  // escaping at most quadruples
    // A real store is a few kilobytes; a file past this is damage. Only this much of it is read,
    // so a runaway file cannot cost start-up time or memory, and the store never writes more.
    static constexpr std::size_t kMaxFileBytes = 4 << 20;
    // A file of junk lines reports this many of them in detail and counts the rest.
    static constexpr std::size_t kProblemsKept = 10;

    static std::string Encode(const std::map<std::string, PrefValue>& entries);
    // The bytes one entry's line takes in the file, its '\n' included.
    static std::size_t EncodedSize(const std::string& key, const PrefValue& value);
    // The header and the end line around the entries (the end line's count at its widest).
    static constexpr std::size_t kFrameBytes = 16 + 16;
    // Anything but a regular file (a folder, a FIFO, a device) is a readError, found without
    // waiting on it. Symbolic links are followed.
    static PrefFileContents Read(const std::string& path);
    static PrefFileContents Parse(const std::string& text);  // the same rules, from memory

    // Temporary file in the same folder, write, fsync, rename over path, fsync the folder.
    // Creates missing folders with mode 0700; the file gets mode 0600. A symbolic link at path is
    // written through: the file it leads to is replaced, in that file's folder (which is never
    // created), and the link stays. Returns "" or what failed; see WriteFailureReason.
    static std::string WriteAtomically(const std::string& path, const std::string& text);
    // Off, the writes skip their fsyncs: for a harness that checks what a file holds, not what a
    // power cut leaves, and must not wait on the disk. Set before any store is made.
    static void SetSyncForTests(bool sync);
    // WriteAtomically's "cannot write PATH: what" -> "what", the part a player can act on.
    static std::string WriteFailureReason(const std::string& path, const std::string& error);

    // Keeps a copy of a damaged file's bytes under "<file>.damaged-<timestamp>", next to the file
    // (the file a link leads to); the original stays in place until it is rewritten. Returns the
    // new name, or "" with *error set.
    static std::string KeepAside(const std::string& path, std::string* error);

    // Creates the folders path lies in (mode 0700), as the first write would. Returns "" or what
    // failed.
    static std::string MakeFoldersFor(const std::string& path);

    // Removes temporary files left in the folder by writers that were killed mid-write.
    static void RemoveStaleTemporaries(const std::string& path);

    // The file that path names once symbolic links of its last part are followed (it need not
    // exist). "" with *error set for a loop of links.
    static std::string FollowLinks(const std::string& path, std::string* error);

    static std::string EscapeKey(const std::string& key);
    static std::string EscapeValue(const std::string& value);
    static std::string FormatFloat(float v);
};

}  // namespace eng
