#pragma once
// Runs the trilane binary headless as a subprocess, the way end-to-end tests drive the game:
// arguments and an input script in, exit status, output and the parsed dump out.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/json.h"
#include "tests/support/sanitized.h"

namespace testsupport {

// A fresh directory under $TMPDIR (else /tmp), removed with everything in it at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct RunResult {
    int exitCode = -1;  // 128 + signal number if it died of a signal (SIGKILL after the timeout)
    long maxRssKb = 0;  // the child's peak resident memory
    std::string out, err;
    std::string dumpText;      // the dump as written ("" when there was none)
    std::optional<Json> dump;  // parsed; empty when there was no dump or it did not parse
    std::string dumpError;     // why it did not parse
    // The log texts of the dump, in order.
    std::vector<std::string> LogTexts() const;
    bool LogContains(const std::string& text) const;
    // The object of the dump at a path ("Canvas/Pause/Resume"); null when there is none.
    const Json* Object(const std::string& path) const;
};

// Runs `trilane --headless ARGS`. A non-empty `script` is written to a file and passed with
// --input. Unless ARGS say otherwise, the dump goes to a temporary file (--dump) and the
// preferences to a fresh temporary store (--prefs), so a run never touches the player's own
// store; pass --prefs to share a store between runs (a restart), --dump - to dump to stdout.
struct RunOptions {
    // Run as a user whom file permissions hold back: as we are, unless we are root (whom they do
    // not hold back), then as nobody through setpriv. See CanRunUnprivileged.
    bool unprivileged = false;
    // A run that hangs is killed after this long, so a hang fails the test instead of CI: a safety
    // net a passing run never comes near, even sanitized on two loaded cores.
    std::chrono::seconds timeout{kSanitized ? 900 : 300};
    // false: the window's command line (no --headless, no --dump).
    bool headless = true;
    // true: no --prefs is added, so the run uses the store it picks by itself.
    bool noPrefs = false;
    // "NAME=VALUE" set in the child's environment, over what it inherits.
    std::vector<std::string> env;
};
RunResult RunTrilane(const std::vector<std::string>& args, const std::string& script = "",
                     const RunOptions& options = {});

// Whether RunOptions::unprivileged can work here; otherwise *why says what is missing.
bool CanRunUnprivileged(std::string* why);

// The path of the built binary.
std::string TrilaneBinary();

// A whole file's bytes ("" when it cannot be read).
std::string ReadFile(const std::string& path);

}  // namespace testsupport
