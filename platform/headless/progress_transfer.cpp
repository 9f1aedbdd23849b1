/*
 * Carries out the command-line export and import of saved progress. The arguments are read twice:
 * first to see whether a transfer is wanted at all, then to refuse options that do not go with
 * one. After that the store is located, locked for an import, and read. An export writes its
 * entries to the file; an import decodes the file, backs up the store and only then replaces it.
 * Each failure prints a message, sets the exit status and stops there.
 */
#include "platform/headless/progress_transfer.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/prefs/pref_file.h"
#include "engine/prefs/pref_lock.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/progress_file.h"

namespace headless {

namespace {

// Hands status back so that a caller can report and set its exit status in one statement.
int Say(int status, const std::string& message) {
    std::fprintf(stderr, "trilane: %s\n", message.c_str());
    return status;
}

// The whole of a regular file, at most limit bytes; false with *error otherwise.
bool ReadSmallFile(const std::string& path, std::size_t limit, std::string* text, std::string* error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        *error = "cannot read " + path + ": no such file";
        return false;
    }
    // A pipe or device could block or never end, and its size says nothing. stat follows links, so
    // a link to a regular file is accepted.
    if (!S_ISREG(st.st_mode)) {
        *error = "cannot read " + path + ": not a regular file";
        return false;
    }
    // Tested before opening, so an oversized file is never loaded into memory.
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        *error = path + " is " + std::to_string(st.st_size) + " bytes, more than a progress file can be";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // Also catches a file that could not be opened: the stream has then failed without reaching
    // its end.
    if (!in && !in.eof()) {
        *error = "cannot read " + path;
        return false;
    }
    *text = s.str();
    return true;
}

// UTC in a form without colons or spaces, fit for a file name, and sorting by name follows time.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

std::string ProgressTransferUsage() {
    return "progress: trilane --export FILE [--prefs PATH]   write your progress to FILE\n"
           "          trilane --import FILE [--prefs PATH]   replace your progress with FILE's\n"
           "  (an import keeps the progress it replaces as PATH.before-import-<time>)\n";
}

// When it returns false, *status is untouched and the arguments belong to a normal run.
bool RunProgressTransfer(const std::vector<std::string>& args, int* status) {
    std::string exportTo, importFrom, prefs;
    bool wanted = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Other options are passed over for now, since without a transfer they are not this
        // function's to judge.
        if (a != "--export" && a != "--import") continue;
        wanted = true;
        // An empty name counts as missing, which lets an empty exportTo or importFrom mean "not
        // asked for" below.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            *status = Say(2, a + " needs a file name\n(see trilane --help)");
            return true;
        }
        (a == "--export" ? exportTo : importFrom) = args[++i];
    }
    if (!wanted) return false;
    if (!exportTo.empty() && !importFrom.empty()) {
        *status = Say(2, "--export and --import go one at a time\n(see trilane --help)");
        return true;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--export" || a == "--import") {
            // Skips the file name, which the first pass has shown to be there.
            ++i;
        } else if (a == "--prefs" && i + 1 < args.size()) {
            // A --prefs with nothing after it fails the test above and is refused below like an
            // unknown option.
            prefs = args[++i];
        } else {
            *status = Say(2, "'" + a + "' does not go with --export or --import\n(see trilane --help)");
            return true;
        }
    }
    if (prefs.empty()) prefs = eng::PrefStore::DefaultPath();
    if (prefs.empty()) {
        *status = Say(1, "there is no home folder to keep progress in; name the store with --prefs PATH");
        return true;
    }

    // A running game owns its store: an import under it would be written over by the game.
    eng::PrefLock lock;
    // Only an import takes the lock, as the test stops early for an export, which can run beside a
    // game. The lock object lives until the function returns, so it spans the read, the backup and
    // the replacement.
    if (!importFrom.empty() && lock.Take(prefs) == eng::PrefLock::State::Busy) {
        *status =
            Say(1, "a Trilane game is using " + prefs +
                       (lock.holder() ? " (process " + std::to_string(lock.holder()) + ")" : std::string()) +
                       "; close it, then import; your progress is as it was");
        return true;
    }

    // What the store holds now, as the game would read it (a damaged store is refused: export
    // what the game can stand behind, and import over nothing that would be lost unseen).
    eng::PrefFileContents current = eng::PrefFile::Read(prefs);
    if (!current.readError.empty()) {
        *status = Say(1, current.readError);
        return true;
    }
    if (!current.problems.empty()) {
        *status = Say(1, prefs + ": line " + std::to_string(current.problems.front().line) + ": " +
                             current.problems.front().what +
                             " (start the game once to repair the store, then try again)");
        return true;
    }

    if (!exportTo.empty()) {
        if (std::string e =
                eng::PrefFile::WriteAtomically(exportTo, eng::ProgressFile::Encode(current.entries));
            !e.empty()) {
            *status = Say(1, e);
            return true;
        }
        std::printf("trilane: wrote %zu values from %s to %s\n", current.entries.size(), prefs.c_str(),
                    exportTo.c_str());
        *status = 0;
        return true;
    }

    std::string text, error;
    if (!ReadSmallFile(importFrom, eng::ProgressFile::kMaxBytes, &text, &error)) {
        *status = Say(1, error);
        return true;
    }
    // The whole file is decoded before anything is written, so a damaged one cannot leave the
    // store half replaced.
    eng::ProgressImport in = eng::ProgressFile::Decode(text);
    if (!in.ok) {
        *status = Say(2, importFrom + ": " + in.error + "; your progress is as it was");
        return true;
    }
    std::string backup;
    // With no store there is nothing to keep; backup stays empty and the closing message leaves it
    // out.
    if (current.exists) {
        backup = prefs + ".before-import-" + Stamp();
        // Must succeed before the store is touched, or the old progress would have no copy. It is
        // encoded anew from the entries read, not copied byte for byte.
        if (std::string e = eng::PrefFile::WriteAtomically(backup, eng::PrefFile::Encode(current.entries));
            !e.empty()) {
            *status = Say(1, e + "; your progress is as it was");
            return true;
        }
    }
    // Replaces and does not merge: entries that only the old store had are left to the backup.
    if (std::string e = eng::PrefFile::WriteAtomically(prefs, eng::PrefFile::Encode(in.entries));
        !e.empty()) {
        *status = Say(1, e + "; your progress is as it was");
        return true;
    }
    // The temporary string behind c_str() lives until the end of this statement, long enough for
    // printf.
    std::printf("trilane: imported %zu values from %s into %s%s\n", in.entries.size(), importFrom.c_str(),
                prefs.c_str(), backup.empty() ? "" : (" (what was there is kept in " + backup + ")").c_str());
    *status = 0;
    return true;
}

}  // namespace headless
