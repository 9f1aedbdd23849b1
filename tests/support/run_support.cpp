/*
 * Runs the program under test as a child process and gathers what it left behind: exit code, peak
 * memory, output and the parsed JSON dump. RunTrilane builds the arguments and environment around
 * a fresh TempDir, spawns the child, polls until it exits or times out, and reads the files back
 * before the TempDir deletes them on return. The lookups in RunResult then work on the parsed dump
 * alone. A root caller can have the child run as another user, and CanRunUnprivileged tells
 * beforehand whether that user and the setpriv tool are there.
 */
#include "tests/support/run_support.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program; RunTrilane copies the variables for the child.
extern char** environ;

namespace testsupport {

namespace {

// Accepts both "--dump FILE" and "--dump=FILE". The '=' in the prefix test keeps a longer name
// such as "--dumper" from matching.
bool HasOption(const std::vector<std::string>& args, const std::string& name) {
    return std::any_of(args.begin(), args.end(),
                       [&](const std::string& a) { return a == name || a.rfind(name + "=", 0) == 0; });
}

// The first match wins. An absent option and a last argument without its value both give "". For
// "--dump=a.json" the value starts at 6 + 1 = 7.
std::string OptionValue(const std::vector<std::string>& args, const std::string& name) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name && i + 1 < args.size()) return args[i + 1];
        if (args[i].rfind(name + "=", 0) == 0) return args[i].substr(name.size() + 1);
    }
    return "";
}

// `env` plus the sanitizers' options (ASAN_OPTIONS, TSAN_OPTIONS...) of ours whose
// suppressions=PATH now names a copy in `dir`, readable by every user.
std::vector<std::string> OpenToEveryone(const TempDir& dir, std::vector<std::string> env) {
    static const char* const kVariables[] = {"ASAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS", "UBSAN_OPTIONS"};
    for (const char* name : kVariables) {
        std::string value;
        bool given = false;
        // No break, so the last of several entries wins; our own environment is asked only when
        // `env` has none.
        for (const std::string& e : env)
            if (e.rfind(std::string(name) + "=", 0) == 0)
                value = e.substr(std::strlen(name) + 1), given = true;
        if (!given) {
            const char* inherited = std::getenv(name);
            if (!inherited) continue;
            value = inherited;
        }
        const std::string key = "suppressions=";
        std::size_t at = value.find(key);
        if (at == std::string::npos) continue;
        std::size_t start = at + key.size();
        // A space or colon separates options, so in "a=1:suppressions=/x/s.supp:b=2" only
        // /x/s.supp is swapped.
        std::size_t end = value.find_first_of(" :", start);
        if (end == std::string::npos) end = value.size();
        const std::string copy = dir.File(std::string(name) + ".supp");
        // This overload throws on failure, so an unreadable suppression file stops the run before
        // anything is spawned.
        std::filesystem::copy_file(value.substr(start, end - start), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        ::chmod(copy.c_str(), 0644);
        value.replace(start, end - start, copy);
        // The old entries go first, leaving one value per variable. An inherited variable becomes
        // an entry here too, and RunTrilane then drops its namesake.
        std::erase_if(env, [&](const std::string& e) { return e.rfind(std::string(name) + "=", 0) == 0; });
        env.push_back(std::string(name) + "=" + value);
    }
    return env;
}

}  // namespace

std::string TrilaneBinary() {
#ifdef TRILANE_BINARY
    return TRILANE_BINARY;
#else
    return "trilane";
#endif
}

// mkdtemp writes the final name over the X's, hence the writable, null-terminated buffer. An empty
// TMPDIR counts as unset.
TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/trilane-test-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp " + pattern + ": " + std::strerror(errno));
    path_ = buf.data();
}

// The error_code overload ignores a failed removal; an exception leaving a destructor would end
// the test program.
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// Empty without a dump, and also when the dump has no "log", since a missing member reads as null
// with no items.
std::vector<std::string> RunResult::LogTexts() const {
    std::vector<std::string> texts;
    if (dump)
        for (const Json& line : (*dump)["log"].items()) texts.push_back(line["text"].AsString());
    return texts;
}

// Compares whole texts: "score" does not find "score 5".
bool RunResult::LogContains(const std::string& text) const {
    auto texts = LogTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The pointer leads into this result's dump, so it must not outlive the RunResult. Null means no
// dump or no such path.
const Json* RunResult::Object(const std::string& path) const {
    if (!dump) return nullptr;
    for (const Json& o : (*dump)["objects"].items())
        if (o["path"].AsString() == path) return &o;
    return nullptr;
}

const char* const kSetpriv = "/usr/bin/setpriv";

const char* const kUnprivilegedUser = "nobody";

// `why` is written only when the answer is false, and must then not be null. A caller that is not
// root needs no switch of user.
bool CanRunUnprivileged(std::string* why) {
    if (::geteuid() != 0) return true;
    if (!::getpwnam(kUnprivilegedUser)) {
        *why = std::string("we are root and there is no user '") + kUnprivilegedUser + "' to run as";
        return false;
    }
    if (::access(kSetpriv, X_OK) != 0) {
        *why = std::string(kSetpriv) + " is missing (util-linux)";
        return false;
    }
    return true;
}

// Setup errors throw, while a child that cannot be spawned comes back as a result with only `err`
// filled in.
RunResult RunTrilane(const std::vector<std::string>& given, const std::string& script,
                     const RunOptions& options) {
    TempDir dir;
    std::vector<std::string> args;
    std::vector<std::string> env = options.env;
    if (options.unprivileged && ::geteuid() == 0) {
        passwd* pw = ::getpwnam(kUnprivilegedUser);
        if (!pw) throw std::runtime_error(std::string("no user ") + kUnprivilegedUser);
        // setpriv replaces itself with the command after "--", so the pid waited for and killed
        // below is the program's own.
        args = {kSetpriv, "--reuid=" + std::to_string(pw->pw_uid), "--regid=" + std::to_string(pw->pw_gid),
                "--clear-groups", "--"};
        // Its own files must be open to that user. So must the binary and the sanitizers'
        // suppression files, which a checkout in a private folder (mode 0700, as mktemp -d and
        // many homes make) keeps from it: copies of them go beside the run's own files.
        ::chmod(dir.path().c_str(), 0777);
        args.push_back(dir.File("trilane"));
        std::filesystem::copy_file(TrilaneBinary(), args.back());
        env = OpenToEveryone(dir, env);
    } else {
        args.push_back(TrilaneBinary());
    }
    if (options.headless) args.push_back("--headless");
    args.insert(args.end(), given.begin(), given.end());
    if (!script.empty()) {
        // The temporary stream closes at the end of the statement, so the script is fully on disk
        // before the child starts.
        std::ofstream(dir.File("input.txt"), std::ios::binary) << script;
        args.push_back("--input");
        args.push_back(dir.File("input.txt"));
    }
    // A --dump or --prefs among the given arguments is left alone; otherwise the file goes into
    // this run's own folder, apart from other runs.
    if (options.headless && !HasOption(given, "--dump")) {
        args.push_back("--dump");
        args.push_back(dir.File("dump.json"));
    }
    if (!options.noPrefs && !HasOption(given, "--prefs")) {
        args.push_back("--prefs");
        args.push_back(dir.File("prefs"));
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Reading stdin gives end of file at once. Output goes to files rather than pipes, which could
    // fill up and block the child while we only poll.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, dir.File("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, dir.File("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> argv;
    // These pointers lead into `args`, which must not change until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The inherited environment, with the options' variables in place of their namesakes.
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        bool replaced = false;
        // Compares up to and including the '=', so "HOME=/x" replaces HOME but not HOMEDIR.
        // Entries must have the form NAME=value.
        for (const std::string& o : env)
            replaced |= v.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
        if (!replaced) envStrings.push_back(v);
    }
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    RunResult r;
    pid_t pid = 0;
    // posix_spawn returns the error code itself, so the message uses rc and not errno.
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        r.err = "cannot start " + args[0] + ": " + std::strerror(rc);
        return r;
    }
    int status = 0;
    rusage usage{};
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    for (;;) {
        // WNOHANG leaves room to check the deadline; wait4 also delivers the child's resource
        // usage.
        pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            // Reaps the killed child, so no zombie stays and status holds the signal.
            while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    r.maxRssKb = usage.ru_maxrss;
    // Death by a signal reads as in a shell: a timeout's SIGKILL (9) gives 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadFile(dir.File("stdout"));
    r.err = ReadFile(dir.File("stderr"));

    std::string dumpPath = OptionValue(given, "--dump");
    if (dumpPath.empty()) dumpPath = dir.File("dump.json");
    // "-" means the dump went to stdout. Without a dump file the text is empty and `dump` stays
    // unset.
    r.dumpText = dumpPath == "-" ? r.out : ReadFile(dumpPath);
    if (!r.dumpText.empty()) {
        r.dump = Json::Parse(r.dumpText, &r.dumpError);
        if (!r.dump) r.dumpError = "the dump does not parse: " + r.dumpError;
    }
    return r;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport
