/*
 * Turns command-line words into a HeadlessOptions value or one error message, and derives the
 * network and ad settings from it. A Parser walks the words once: each option is matched by name,
 * its value is fetched and checked, and the result is stored. When no word failed, a last pass
 * fills in the default scene and checks the options against each other. The first error stops the
 * work and is the one reported. Small helpers turn text into numbers, dates and screen sizes,
 * accepting a text only when the whole of it fits.
 */
#include "platform/headless/headless_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

#include "engine/text/float_chars.h"

namespace headless {

namespace {

// A real calendar date written YYYY-MM-DD, 2000-01-01 or later (the daily run's --date).
bool IsCalendarDate(const std::string& t) {
    // The length is tested first, so the fixed positions read here and in the loop below are
    // inside the string.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < '0' || t[i] > '9') return false;
    // Each part is known to be digits by now, so stoi cannot throw.
    const int y = std::stoi(t.substr(0, 4)), m = std::stoi(t.substr(5, 2)), d = std::stoi(t.substr(8, 2));
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 2100 is not: it divides by 100 but not by 400.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 2000 || m < 1 || m > 12 || d < 1) return false;
    // The month was checked one line up, which keeps the index within the table. 2024-02-29 is
    // allowed 28 + 1 days and passes; 2023-02-29 is held to 28 and fails.
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// The largest width or height ParseScreenSize accepts; 16384 itself still passes.
constexpr int kMaxScreenSide = 16384;

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Reads a whole number in base 10 and demands that it fill the text: "12" passes, "12x" and ""
// fail. from_chars takes no leading '+', so that is stepped over first. A number too large for Int
// is reported through ec. On "12x" the target already holds 12 when false is returned, so callers
// must go by the result and not by the target.
template <class Int>
bool ParseInteger(const std::string& text, Int& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') ++first;
    auto res = std::from_chars(first, last, out);
    return res.ec == std::errc() && res.ptr == last;
}

// A plain decimal number ("0.5", "1e-3", "2"); no hex, no inf or nan, nothing after it.
bool ParseReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') ++first;
    auto res = eng::FromChars(first, last, out);
    return res.ec == std::errc() && res.ptr == last && std::isfinite(out);
}

// The range is tested before the cast, because converting a double beyond float's range is
// undefined. 1e39 is a fine double but is refused here, float ending near 3.4e38. The target is
// written only on success.
bool ParseFloat(const std::string& text, float& out) {
    double d;
    if (!ParseReal(text, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// Gives 'A', 'B' for two names and an empty text for none; the separator goes before each name but
// the first.
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + Quote(names[i]);
    return out;
}

// Serves one parse: Run moves the options and the error out at its end. The argument and scene
// lists are held by reference, so both must outlive the parser.
class Parser {
public:
    Parser(const std::vector<std::string>& args, const std::vector<std::string>& scenes, bool endless)
        : args_(args), scenes_(scenes), endless_(endless) {}

    OptionsParse Run() {
        OptionsParse result;
        // Word receives the index itself and may advance it past a value: for "--frames 300
        // --offline" it is called with 0, leaves 1, and the loop goes on at 2. The loop ends at
        // the first error.
        for (std::size_t i = 0; i < args_.size() && error_.empty(); ++i) Word(i);
        // The checks between options need all words read, since options may come in any order.
        if (error_.empty()) Finish();
        // The options are handed over even after an error and may then be half filled or hold a
        // refused value, so a caller must look at the error first.
        result.options = std::move(o_);
        result.error = std::move(error_);
        return result;
    }

private:
    // Keeps the first message. Later failures, including those from code that carries on after a
    // Fail, cannot replace it.
    void Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    // The value of an option: after '=' in the same word, else the next word.
    bool Value(std::size_t& i, const std::string& name, const std::optional<std::string>& inlineValue,
               std::string& out) {
        // An empty text after '=' counts as a value, so "--prefs=" gets through here and is
        // refused by that option's own check. The '=' form is also the way to pass a value that
        // itself begins with "--".
        if (inlineValue) {
            out = *inlineValue;
            return true;
        }
        // "--frames --dump x" lacks the frames, rather than being frames "--dump".
        if (i + 1 >= args_.size() || args_[i + 1].rfind("--", 0) == 0) {
            Fail(name + " needs a value");
            return false;
        }
        // Moves the caller's index onto the value, so that Run does not read it again as an
        // option.
        out = args_[++i];
        return true;
    }

    void BadValue(const std::string& name, const std::string& value, const std::string& what) {
        Fail(name + ": " + Quote(value) + " is not " + what);
    }

    // Both ends are allowed: 0 and 1 pass, 1.01 and -0.1 do not.
    void Probability(const std::string& name, const std::string& v, double& out) {
        if (!ParseReal(v, out) || out < 0 || out > 1) BadValue(name, v, "a probability from 0 to 1");
    }

    void Seconds(const std::string& name, const std::string& v, double& out) {
        if (!ParseReal(v, out) || out < 0) BadValue(name, v, "a number of seconds (0 or more)");
    }

    // Handles one option, along with its value if it needs one. The order matters: flags come
    // first, then the name is looked up, and only a known name asks for a value.
    void Word(std::size_t& i) {
        const std::string& word = args_[i];
        // Accepted and otherwise ignored. Only the bare word matches; "--headless=1" goes on and
        // ends as an unknown option.
        if (word == "--headless") return;
        std::string name = word;
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--pref=Coins=int:7" gives the name "--pref" and the value
        // "Coins=int:7". A word without the leading dashes is left whole.
        if (auto eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = word.substr(0, eq);
            inlineValue = word.substr(eq + 1);
        }
        // For options that are simply on or off: "--offline=1" is an error, and giving a flag
        // twice does no harm.
        auto flag = [&](bool& target) {
            if (inlineValue) return Fail(name + " takes no value");
            target = true;
        };
        std::string v;
        if (name == "--autopilot") {
            // Remembered by name so that Finish can refuse it beside --replay and say which option
            // was at fault.
            setUp_.push_back(name);
            return flag(o_.autopilot);
        }
        // Left out of setUp_, so it may be combined with --replay.
        if (name == "--verbose") return flag(o_.verbose);
        if (name == "--offline") {
            setUp_.push_back(name);
            return flag(o_.offline);
        }

        // Names that take a value. A new one needs an entry here and a branch in the chain below:
        // without the entry it is reported as unknown, without the branch its value is read and
        // dropped.
        static const std::vector<std::string> valued{
            "--scene",    "--frames",    "--dt",   "--seed",    "--screen",  "--prefs",
            "--pref",     "--input",     "--dump", "--dump-at", "--ad-fill", "--ad-latency",
            "--ad-error", "--ad-length", "--date", "--replay",  "--record",  "--race"};
        const bool networkOption = name == "--connectivity-url";
        // Tested before the value is fetched, so a misspelt last option is called unknown rather
        // than said to lack a value.
        if (!networkOption && std::find(valued.begin(), valued.end(), name) == valued.end()) {
            if (word.rfind("-", 0) == 0)
                Fail("unknown option " + Quote(word) + " (trilane --help lists them)");
            else
                Fail("unexpected argument " + Quote(word) + " (trilane --help lists the options)");
            return;
        }
        if (!Value(i, name, inlineValue, v)) return;
        // The five options named here leave the run's start alone and may go with --replay. Any
        // other valued option is recorded as setting the run up, so a new one is refused beside
        // --replay unless it is added to this condition.
        if (name != "--dump" && name != "--dump-at" && name != "--frames" && name != "--replay" &&
            name != "--record")
            setUp_.push_back(name);

        if (name == "--scene") {
            sceneGiven_ = true;
            o_.scene = v;
        } else if (name == "--frames") {
            // Kept apart from the number, since typing the default count differs from giving none:
            // it decides whether an endless run has a last frame.
            framesGiven_ = true;
            if (!ParseInteger(v, o_.frames) || o_.frames < 0)
                BadValue(name, v, "a whole number of frames (0 or more)");
        } else if (name == "--dt") {
            // Zero is refused as well as negative numbers; a frame must take some time.
            if (!ParseReal(v, o_.dt) || o_.dt <= 0) BadValue(name, v, "a frame time in seconds above 0");
        } else if (name == "--seed") {
            if (!ParseInteger(v, o_.seed)) BadValue(name, v, "a whole number from 0 to 18446744073709551615");
            // Noted even when the number equals the default, because Finish refuses any typed seed
            // beside --race.
            o_.seedGiven = true;
        } else if (name == "--date") {
            if (!IsCalendarDate(v))
                BadValue(name, v, "a date written YYYY-MM-DD (2000-01-01 or later)");
            else
                o_.date = v;
        } else if (name == "--screen") {
            Screen(v);
        } else if (name == "--prefs") {
            // Fail does not leave the function, so the empty path is still stored on the next
            // line; the error it sets ends the parse all the same.
            if (v.empty()) Fail("--prefs needs a file path");
            o_.prefsPath = v;
        } else if (name == "--pref") {
            Pref(v);
        } else if (name == "--input") {
            if (v.empty()) Fail("--input needs a file path");
            o_.inputFile = v;
        } else if (name == "--record") {
            if (v.empty()) Fail("--record needs a file path");
            o_.recordFile = v;
        } else if (name == "--replay") {
            if (v.empty()) Fail("--replay needs a file path");
            o_.replayFile = v;
        } else if (name == "--race") {
            if (v.empty()) Fail("--race needs a file path");
            o_.raceFile = v;
        } else if (name == "--dump") {
            if (v.empty()) Fail("--dump needs a file path or '-'");
            o_.dumpFile = v;
        } else if (name == "--dump-at") {
            // Collected in the order typed, with repeats; Finish sorts them and drops the
            // duplicates. 0 is allowed and stands for the state before the first frame.
            std::int64_t n;
            if (!ParseInteger(v, n) || n < 0)
                BadValue(name, v, "a frame number (0 or more)");
            else
                o_.dumpAt.push_back(n);
        } else if (name == "--ad-fill") {
            Probability(name, v, o_.adFill);
        } else if (name == "--ad-error") {
            Probability(name, v, o_.adError);
        } else if (name == "--ad-latency") {
            Seconds(name, v, o_.adLatency);
        } else if (name == "--ad-length") {
            Seconds(name, v, o_.adLength);
        } else if (name == "--connectivity-url") {
            if (!eng::net::IsWebAddress(v))
                BadValue(name, v, "an http:// or https:// address with a host (e.g. http://127.0.0.1:8080/)");
            else
                o_.connectivityUrl = v;
        }
    }

    void Screen(const std::string& v) {
        // Parsed into locals, so the options keep their previous size when the text is refused.
        int w = 0, h = 0;
        if (!ParseScreenSize(v, w, h)) {
            BadValue("--screen", v, "a screen size WIDTHxHEIGHT in pixels (e.g. 1080x1920)");
            return;
        }
        o_.screenWidth = w;
        o_.screenHeight = h;
    }

    void Pref(const std::string& v) {
        const std::string form = "; the form is KEY=TYPE:VALUE with TYPE int, float or string";
        // The first '=' ends the key, so a key cannot contain one, while the value may. An '=' at
        // position 0 would mean an empty key and is refused.
        auto eq = v.find('=');
        if (eq == std::string::npos || eq == 0) return Fail("--pref: " + Quote(v) + " has no KEY=" + form);
        // The search starts after the '=', so a colon in the key is not taken for the one after
        // the type. In "A:B=int:7" the '=' is at 3 and this finds 7, which gives the key "A:B",
        // the type "int" and the value "7". Further colons stay in the value.
        auto colon = v.find(':', eq + 1);
        if (colon == std::string::npos) return Fail("--pref: " + Quote(v) + " has no TYPE:" + form);
        PrefSetting p;
        p.key = v.substr(0, eq);
        std::string type = v.substr(eq + 1, colon - eq - 1);
        std::string value = v.substr(colon + 1);
        if (type == "int") {
            p.type = PrefSetting::Type::Int;
            if (!ParseInteger(value, p.intValue))
                return Fail("--pref " + p.key + ": " + Quote(value) + " is not a 32-bit whole number");
        } else if (type == "float") {
            p.type = PrefSetting::Type::Float;
            if (!ParseFloat(value, p.floatValue))
                return Fail("--pref " + p.key + ": " + Quote(value) + " is not a float number");
        } else if (type == "string") {
            p.type = PrefSetting::Type::String;
            // Taken as it stands, with no check; an empty string is a valid value.
            p.stringValue = value;
        } else {
            return Fail("--pref " + p.key + ": unknown type " + Quote(type) + " (int, float or string)");
        }
        // Reached only by a complete setting. Settings keep their command-line order, and a
        // repeated key is kept twice.
        o_.prefs.push_back(std::move(p));
    }

    // Checks that involve more than one option, run once all words are read. Each failure returns
    // at once, so the order of the checks decides which message is shown.
    void Finish() {
        o_.framesGiven = framesGiven_;
        // A replay starts where its run started, as its header says: nothing may set that up anew.
        if (!o_.replayFile.empty() && !setUp_.empty())
            return Fail(setUp_.front() +
                        " cannot be used with --replay: the replay says how its run was set up");
        // A race runs on its replay's track: its map and seed.
        if (!o_.raceFile.empty() && (sceneGiven_ || o_.seedGiven))
            return Fail(std::string(sceneGiven_ ? "--scene" : "--seed") +
                        " cannot be used with --race: the race runs on the replay's map and seed");
        // Without --scene the choice is "Menu" if the list has it, else the first scene. An empty
        // list gives an empty name, which the lookup below then refuses.
        if (!sceneGiven_) {
            o_.scene = std::find(scenes_.begin(), scenes_.end(), "Menu") != scenes_.end() ? "Menu"
                       : scenes_.empty()                                                  ? ""
                                                                                          : scenes_.front();
        }
        // Covers the default chosen above as well as a typed name.
        if (std::find(scenes_.begin(), scenes_.end(), o_.scene) == scenes_.end())
            return Fail("--scene: unknown scene " + Quote(o_.scene) + "; the scenes are " + Join(scenes_));
        // unique removes only equal neighbours, so the sort has to come first: 30, 10, 30 becomes
        // 10, 30, 30 and then 10, 30. DumpSession relies on this ascending order too.
        std::sort(o_.dumpAt.begin(), o_.dumpAt.end());
        o_.dumpAt.erase(std::unique(o_.dumpAt.begin(), o_.dumpAt.end()), o_.dumpAt.end());
        // After the sort the last entry is the largest, so testing it covers them all. With
        // --frames 600 a snapshot at 600 passes and one at 601 fails. An endless run without
        // --frames has no last frame, and the test is skipped.
        if (!o_.dumpAt.empty() && (framesGiven_ || !endless_) && o_.dumpAt.back() > o_.frames)
            return Fail("--dump-at " + std::to_string(o_.dumpAt.back()) +
                        " is after the last frame (--frames " + std::to_string(o_.frames) + ")");
        if (!o_.dumpAt.empty() && o_.dumpFile.empty())
            return Fail("--dump-at needs --dump FILE to write the snapshots to");
    }

    const std::vector<std::string>& args_;
    const std::vector<std::string>& scenes_;
    HeadlessOptions o_;
    // Empty as long as all is well; a message here stops Run and keeps Finish from being called.
    std::string error_;
    // Tells a typed scene from the default one, which Finish stores in the same field.
    bool sceneGiven_ = false;
    bool framesGiven_ = false;
    std::vector<std::string> setUp_;  // options that set a run up (a replay's header does)
    bool endless_;                    // without --frames the run goes on until it is closed
};

}  // namespace

// Splits at the first lower-case 'x' and needs a whole number on either side: "1080x1920" gives
// 1080 and 1920, while "1080x1920x3" fails because "1920x3" is not a number. Each side must lie
// between 1 and kMaxScreenSide. Width and height are written only on success.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseInteger(text.substr(0, x), w) ||
        !ParseInteger(text.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide)
        return false;
    width = w;
    height = h;
    return true;
}

// The parser is a temporary that refers to both lists only during this call; what it returns has
// been moved out of it.
OptionsParse ParseHeadlessOptions(const std::vector<std::string>& args,
                                  const std::vector<std::string>& scenes, bool endless) {
    return Parser(args, scenes, endless).Run();
}

// The help text is plain prose, not generated from the parser, so a change to an option, a default
// or a limit has to be made here as well.
std::string HeadlessUsage() {
    return R"(trilane --headless [--scene NAME] [--frames N] [--dt SECONDS] [--seed N] [--screen WxH]
                   [--prefs PATH] [--pref KEY=TYPE:VALUE]... [--input FILE] [--dump FILE]
                   [--dump-at FRAME]... [--autopilot] [--offline] [--connectivity-url URL]

Runs a scene without a window, at a fixed frame time; the same seed, script and frame time give
the same dump, byte for byte.

  --scene NAME          scene to run (default "Menu")
  --frames N            frames to run (default 600)
  --dt SECONDS          frame time (default 1/60)
  --seed N              seed of the first run's track (default 1; the window takes a fresh one)
  --date YYYY-MM-DD     the day of the menu's daily run (default today, in UTC)
  --screen WxH          screen size in pixels (default 1080x1920)
  --prefs PATH          preference file (default: a fresh store that is never written, so the
                        player's own progress is untouched and every run starts the same)
  --pref KEY=TYPE:VALUE write a preference before the first frame; TYPE is int, float or string
                        (e.g. --pref PlayAgainCoinNum=int:7); may be repeated
  --input FILE          script of input events, one per line: <frame> <verb> <args>
  --replay FILE         play a recorded run (a replay) from the start its header gives: its map,
                        seed, store and screen; the dump gives the run's score, coins, distance and
                        crashes as it was played. Only --frames, --dump and --dump-at go with it.
  --race FILE           race a replay: a new run on its map and seed, with its ghost beside the
                        runner (its dump's run.ghost); the ghost touches nothing of the run
  --record FILE         record the run as the window does (its frame lengths rounded to 0.1 ms,
                        real time the frames' own) and write the last run played as a replay
  --dump FILE           write the state as JSON at the end ('-' for stdout)
  --dump-at FRAME       also snapshot the state after this frame (into "snapshots"); may be repeated
  --autopilot           let the autopilot play
  --verbose             echo log lines to stderr as they happen
  --ad-fill P           simulated ads: share of requests filled, 0 to 1 (default 1)
  --ad-latency SECONDS  simulated ads: load time (default 0.5)
  --ad-error P          simulated ads: share of requests that fail, 0 to 1 (default 0)
  --ad-length SECONDS   simulated ads: how long an ad runs before its reward and close (default 5)
  --offline             the device reads as having no network: watch-an-ad presses show the
                        no-internet panel
  --connectivity-url URL  the connectivity check's address (http:// or https://): a HEAD request
                        as each scene with ad buttons starts; no answer within 4 s, or a refusal,
                        counts as no network (default: none, no request is made)

Input script (frames count from 1, the first frame; '#' starts a comment):
  <frame> key down|up <KEY>      KEY: A-Z, Left, Right, Up, Down, Space, Escape, Enter
  <frame> key-tap <KEY>          down this frame, up the next
  <frame> mouse down|move|up <x> <y>                        pixels, origin bottom-left
  <frame> touch began|moved|stationary|ended|cancelled <x> <y>   the first touch; it stays
                                 stationary until the next touch line
  <frame> tap                    press at the screen centre, release the next frame
  <frame> swipe left|right|up|down   press at the centre, drag 200 pixels over the next 4 frames,
                                 release the frame after
  <frame> click <path or @Binding>   press a button as a player would: a press at its centre,
                                 released the next frame (the button acts on the release); an
                                 inactive, disabled, non-interactable or covered button gets an
                                 error line in the log instead. @GameManager.SecondChance = the
                                 first active button bound to that operation; a path is object
                                 names from a root, e.g. Canvas/Pause/Resume
  <frame> slider <path or @Binding> <value>   set a slider's value
  <frame> focus lost|gained      the window loses or regains focus; losing it lets go of
                                 everything held (and pauses a run, as Escape does)
  <frame> pad down|up <BUTTON>, pad axis <AXIS> <value>   the gamepad
  <frame> step <ms>              this frame and the ones after it last <ms> milliseconds (one
                                 decimal at most; a recorded run's frame lengths)
  <frame> screen <w> <h>         the screen's size changes
  <frame> ad close|tap           press the showing ad's close control, or the ad itself
Lines of one frame happen in line order within it: "5 mouse down 540 960" and "5 mouse up 540 960"
are a click inside one frame. Lines out of frame order are sorted by frame. A tap, swipe or click
may not start while another one still holds the pointer.

Exit status:
  0  the run completed (and its dump was written)
  1  the dump could not be written: a file that cannot be opened (said before anything runs)
     or a write that failed at the end; the message names the file
  2  a bad option or script line; nothing runs
  3  the script names an object that does not exist ("input.txt:4: no object 'Canvas/Nope' at
     frame 30"); the run still completes and dumps. A target that exists but cannot be pressed
     now (inactive, covered) is only an error line in the dump's log, as a player's miss would be.
)";
}

// Carries over the two network options; other fields, if there are any, keep what NetworkSettings
// starts with.
eng::net::NetworkSettings NetworkSettingsFrom(const HeadlessOptions& options) {
    eng::net::NetworkSettings net;
    net.offline = options.offline;
    net.connectivityUrl = options.connectivityUrl;
    return net;
}

// Maps the ad options onto the simulated ads' settings. autoClose comes from the caller, as no
// option sets it, and the ads are given the same seed as the run.
eng::ads::AdSettings AdSettingsFrom(const HeadlessOptions& options, bool autoClose) {
    eng::ads::AdSettings ads;
    ads.fillRate = options.adFill;
    ads.loadLatency = options.adLatency;
    ads.errorRate = options.adError;
    ads.adLength = options.adLength;
    ads.autoClose = autoClose;
    ads.seed = options.seed;
    return ads;
}

}  // namespace headless
