#pragma once
// The preference file on disk: its text format, reading it back line by line, and replacing it
// atomically. PrefStore keeps the values; this is everything that touches the file.
//
// Format (one entry per line, every line ends with '\n'):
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
    std::vector<std::pair<std::string, PrefValue>> entries;  // in file order; later lines win
    std::vector<PrefFileProblem> problems;                   // empty for a complete, valid file
};

class PrefFile {
public:
    static constexpr const char* kHeader = "trilane-prefs 1";
    // Longer lines are damage, not data; the store refuses values that would need one.
    static constexpr std::size_t kMaxLine = 1 << 20;
    static constexpr std::size_t kMaxRawEntry = kMaxLine / 4 - 64;  // escaping at most quadruples

    static std::string Encode(const std::map<std::string, PrefValue>& entries);
    static PrefFileContents Read(const std::string& path);
    static PrefFileContents Parse(const std::string& text);  // the same rules, from memory

    // Temporary file in the same folder, write, fsync, rename over path, fsync the folder.
    // Creates missing folders with mode 0700; the file gets mode 0600. Returns "" or what failed.
    static std::string WriteAtomically(const std::string& path, const std::string& text);

    // Keeps a damaged file under "<path>.damaged-<timestamp>" (the original stays in place until
    // it is rewritten). Returns the new name, or "" with *error set.
    static std::string KeepAside(const std::string& path, std::string* error);

    // Removes temporary files left in the folder by writers that were killed mid-write.
    static void RemoveStaleTemporaries(const std::string& path);

    static std::string EscapeKey(const std::string& key);
    static std::string EscapeValue(const std::string& value);
    static std::string FormatFloat(float v);
};

}  // namespace eng
