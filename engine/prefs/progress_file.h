#pragma once
// A player's progress as one file they can carry to another device or keep as a backup: what
// Settings' Export writes and Import reads, and `trilane --export FILE` / `--import FILE`.
//
// Format (text, every line ends with '\n'):
//   trilane-progress 1
//   prefs <byte count>
//   <the preference file, exactly that many bytes: see pref_file.h>
//   end
// Sections are named so that more can follow the prefs in later versions; a reader refuses a
// section it does not know rather than drop it silently.
#include <map>
#include <string>

#include "engine/prefs/pref_file.h"

namespace eng {

struct ProgressImport {
    bool ok = false;
    std::string error;  // why the file was refused, naming the line: "line 3: ..."
    std::map<std::string, PrefValue> entries;
};

class ProgressFile {
public:
    static constexpr const char* kHeader = "trilane-progress 1";
    // A real export is a few kilobytes; the preference file's own bound plus room for the frame.
    static constexpr std::size_t kMaxBytes = PrefFile::kMaxFileBytes + 4096;

    static std::string Encode(const std::map<std::string, PrefValue>& entries);
    // Refuses anything that is not a complete, undamaged export: a wrong header, a cut-off or
    // padded section, a preference line with any problem, a missing end line.
    static ProgressImport Decode(const std::string& text);
};

}  // namespace eng
