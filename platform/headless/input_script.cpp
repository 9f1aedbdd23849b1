/*
 * Turns the text of an input script into a list of ScriptEvents in frame order, or into one error
 * message. Parse cuts each line at '#', splits it into words, reads the frame number and hands the
 * words to ParseVerb, which fills in the fields its verb uses. The first bad line ends the parse
 * and leaves no events. Once all lines are read, the events are sorted by frame and checked for
 * gestures that would hold the pointer at the same time, a check that relies on that order.
 */
#include "platform/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/text/float_chars.h"

namespace headless {

namespace {

// Runs of whitespace count as one gap, so no word is empty, and a blank string gives an empty
// list, which Parse takes as a line to skip.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Also strips '\r', so a file with CRLF line ends does not leave one at the end of a click target.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be a number: "12px" fails because reading stops before the end. On failure
// out is not written.
bool Number(const std::string& text, float& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The plus sign is stepped over here, so "+5" reads as 5.
    if (first != last && *first == '+') ++first;
    double d;
    auto res = eng::FromChars(first, last, d);
    // The limit lies below the largest float (about 3.4e38), so narrowing d to float further down
    // cannot overflow.
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(d) || std::fabs(d) > 3.0e38) return false;
    // Read as a float itself, so a float written at its shortest comes back with the same bits.
    float f;
    auto single = eng::FromChars(first, last, f);
    // If the float read reports an error on text the double read accepted, the double already
    // checked above is narrowed instead.
    out = single.ec == std::errc() ? f : static_cast<float>(d);
    return true;
}

const char* kKeyList = "A-Z, 0-9, Left, Right, Up, Down, Space, Escape, Enter, Tab, LeftShift, RightShift";
const char* kPadList =
    "A, B, X, Y, LeftBumper, RightBumper, Back, Start, Guide, LeftThumb, RightThumb, DpadUp, "
    "DpadRight, DpadDown, DpadLeft";
const char* kAxisList = "LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger";

// F11 is refused even if KeyFromName knows it. out is overwritten either way, so callers must not
// use it after false.
bool Key(const std::string& name, eng::KeyCode& out) {
    out = eng::KeyFromName(name);
    return out != eng::KeyCode::None && out != eng::KeyCode::F11;
}

// The stick's buttons come from its axes only.
bool PadKey(const std::string& name, eng::PadButton& out) {
    out = eng::PadButtonFromName(name);
    // Relies on the order of PadButton: StickLeft and whatever is declared after it cannot be
    // pressed from a script.
    return out != eng::PadButton::None && out < eng::PadButton::StickLeft;
}

// Parses one line's words after the frame number; returns an error message or "".
std::string ParseVerb(const std::vector<std::string>& w, const std::string& rest, ScriptEvent& e) {
    // Parse has made sure that w holds at least the frame and the verb, so w[1] exists; arguments
    // start at w[2].
    const std::string& verb = w[1];
    // n counts arguments only: "5 key down Left" has four words, and 4 - 2 gives the two that
    // 'key' needs. Call it before reading w[2] or later words.
    auto count = [&](std::size_t n, const std::string& form) -> std::string {
        if (w.size() - 2 == n) return "";
        return "'" + verb + "' takes " + form;
    };
    // Reads w[at] and w[at + 1] without a bounds check, so the number of words must have been
    // tested first.
    auto point = [&](std::size_t at) -> std::string {
        if (!Number(w[at], e.position.x)) return "'" + w[at] + "' is not a pixel position";
        if (!Number(w[at + 1], e.position.y)) return "'" + w[at + 1] + "' is not a pixel position";
        return "";
    };
    if (verb == "key") {
        if (auto m = count(2, "down|up and a key, e.g. 'key down Left'"); !m.empty()) return m;
        if (w[2] == "down")
            e.verb = ScriptVerb::KeyDown;
        else if (w[2] == "up")
            e.verb = ScriptVerb::KeyUp;
        else
            return "'key' takes down or up, not '" + w[2] + "'";
        if (!Key(w[3], e.key)) return "unknown key '" + w[3] + "' (keys: " + kKeyList + ")";
        return "";
    }
    if (verb == "key-tap") {
        if (auto m = count(1, "a key, e.g. 'key-tap Space'"); !m.empty()) return m;
        e.verb = ScriptVerb::KeyTap;
        if (!Key(w[2], e.key)) return "unknown key '" + w[2] + "' (keys: " + kKeyList + ")";
        return "";
    }
    if (verb == "mouse") {
        if (auto m = count(3, "down|move|up and x y, e.g. 'mouse down 540 960'"); !m.empty()) return m;
        if (w[2] == "down")
            e.verb = ScriptVerb::MouseDown;
        else if (w[2] == "move")
            e.verb = ScriptVerb::MouseMove;
        else if (w[2] == "up")
            e.verb = ScriptVerb::MouseUp;
        else
            return "'mouse' takes down, move or up, not '" + w[2] + "'";
        return point(3);
    }
    if (verb == "touch") {
        // Five words leave e.finger at its default 0; a sixth, as in "3 touch began 540 960 1",
        // names the finger. This is why the fixed count helper does not fit here.
        if (w.size() != 5 && w.size() != 6)
            return "'touch' takes a phase and x y, and a finger if not the first, e.g. 'touch began 540 960'";
        e.verb = ScriptVerb::Touch;
        if (w.size() == 6) {
            auto r = std::from_chars(w[5].data(), w[5].data() + w[5].size(), e.finger);
            // from_chars accepts a minus sign, so negative fingers need their own test; comparing
            // ptr with the end refuses text such as "1x".
            if (r.ec != std::errc() || r.ptr != w[5].data() + w[5].size() || e.finger < 0)
                return "'" + w[5] + "' is not a finger number";
        }
        const std::string& p = w[2];
        if (p == "began")
            e.phase = eng::TouchPhase::Began;
        else if (p == "moved")
            e.phase = eng::TouchPhase::Moved;
        else if (p == "stationary")
            e.phase = eng::TouchPhase::Stationary;
        else if (p == "ended")
            e.phase = eng::TouchPhase::Ended;
        else if (p == "cancelled" || p == "canceled")
            e.phase = eng::TouchPhase::Canceled;
        else
            return "unknown touch phase '" + p + "' (began, moved, stationary, ended, cancelled)";
        return point(3);
    }
    if (verb == "tap") {
        e.verb = ScriptVerb::Tap;
        // The count message is the result itself: empty when nothing follows 'tap'.
        return count(0, "nothing");
    }
    if (verb == "swipe") {
        if (auto m = count(1, "a direction: left, right, up or down"); !m.empty()) return m;
        e.verb = ScriptVerb::Swipe;
        const std::string& d = w[2];
        if (d == "left")
            e.direction = SwipeDirection::Left;
        else if (d == "right")
            e.direction = SwipeDirection::Right;
        else if (d == "up")
            e.direction = SwipeDirection::Up;
        else if (d == "down")
            e.direction = SwipeDirection::Down;
        else
            return "unknown swipe direction '" + d + "' (left, right, up, down)";
        return "";
    }
    if (verb == "click") {
        // The target is the rest of the line: object names may hold spaces.
        e.verb = ScriptVerb::Click;
        // Uses rest and not w[2], which would stop at the first space. A lone '@' is refused
        // because it names no binding.
        e.target = rest;
        if (e.target.empty() || e.target == "@") return "'click' takes a button path or @Binding";
        return "";
    }
    if (verb == "slider") {
        e.verb = ScriptVerb::Slider;
        // Four words are the least that hold a frame, the verb, a one-word target and a value.
        if (w.size() < 4) return "'slider' takes a slider path or @Binding and a value";
        // rest is already trimmed, so its last blank is the one before the value: "Menu/Music
        // Volume 0.5" gives the target "Menu/Music Volume" and leaves 0.5 as w.back().
        auto cut = rest.find_last_of(" \t");
        e.target = Trim(rest.substr(0, cut));
        if (e.target == "@") return "'slider' takes a slider path or @Binding and a value";
        // Only the number's form is checked here; a slider's own limits are not known to the
        // parser.
        if (!Number(w.back(), e.value)) return "'" + w.back() + "' is not a slider value";
        return "";
    }
    if (verb == "focus") {
        if (auto m = count(1, "lost or gained"); !m.empty()) return m;
        e.verb = ScriptVerb::Focus;
        if (w[2] != "lost" && w[2] != "gained") return "'focus' takes lost or gained, not '" + w[2] + "'";
        e.focused = w[2] == "gained";
        return "";
    }
    if (verb == "pad") {
        const std::string form =
            "down|up and a button, e.g. 'pad down A', or axis, an axis and a value, e.g. 'pad axis LeftX -1'";
        // Must come before w[2] is read. The exact count depends on that word: four words for down
        // and up, five for axis.
        if (w.size() < 3) return "'pad' takes " + form;
        if (w[2] == "down" || w[2] == "up") {
            if (w.size() != 4) return "'pad' takes " + form;
            e.verb = w[2] == "down" ? ScriptVerb::PadDown : ScriptVerb::PadUp;
            if (!PadKey(w[3], e.button))
                return "unknown pad button '" + w[3] + "' (buttons: " + kPadList + ")";
            return "";
        }
        if (w[2] == "axis") {
            if (w.size() != 5) return "'pad' takes " + form;
            e.verb = ScriptVerb::PadAxis;
            e.axis = eng::PadAxisFromName(w[3]);
            // PadAxis::Count stands for "no such axis" here, the same value a fresh ScriptEvent
            // starts with.
            if (e.axis == eng::PadAxis::Count)
                return "unknown pad axis '" + w[3] + "' (axes: " + kAxisList + ")";
            // Number has already refused NaN, which would slip through both range comparisons.
            if (!Number(w[4], e.value) || e.value < -1 || e.value > 1)
                return "'" + w[4] + "' is not an axis value from -1 to 1";
            return "";
        }
        return "'pad' takes down, up or axis, not '" + w[2] + "'";
    }
    if (verb == "step") {
        // Milliseconds with at most one decimal: a recorded frame's length, read without rounding.
        if (auto m = count(1, "a frame length in milliseconds, e.g. 'step 16.7'"); !m.empty()) return m;
        e.verb = ScriptVerb::Step;
        const std::string& t = w[2];
        // Splits at the first dot only, so in "1.2.3" the second part is "2.3" and fails the
        // one-character test below.
        const auto dot = t.find('.');
        const std::string whole = t.substr(0, dot);
        // No dot means zero tenths, while "16." gives an empty second part and is refused.
        const std::string tenth = dot == std::string::npos ? "0" : t.substr(dot + 1);
        std::int64_t ms = 0;
        auto r = std::from_chars(whole.data(), whole.data() + whole.size(), ms);
        if (whole.empty() || r.ec != std::errc() || r.ptr != whole.data() + whole.size() || ms < 0 ||
            ms > 100000 || tenth.size() != 1 || tenth[0] < '0' || tenth[0] > '9')
            return "'" + t + "' is not a frame length in milliseconds with at most one decimal (0 to 100000)";
        // Whole tenths of a millisecond, kept as an integer: "16.7" gives 16 * 10 + 7 = 167, and
        // "16" gives 160.
        e.ticks = ms * 10 + (tenth[0] - '0');
        return "";
    }
    if (verb == "screen") {
        if (auto m = count(2, "a width and a height, e.g. 'screen 540 960'"); !m.empty()) return m;
        e.verb = ScriptVerb::Screen;
        // Reads one whole positive integer; a sign of its own, a fraction or trailing letters
        // fail, as does a number too large for int.
        auto side = [](const std::string& t, int& out) {
            auto r = std::from_chars(t.data(), t.data() + t.size(), out);
            return r.ec == std::errc() && r.ptr == t.data() + t.size() && out >= 1 && out <= 16384;
        };
        if (!side(w[2], e.width) || !side(w[3], e.height))
            return "'" + w[2] + " " + w[3] + "' is not a screen size (1 to 16384 pixels a side)";
        return "";
    }
    if (verb == "ad") {
        if (auto m = count(1, "close or tap"); !m.empty()) return m;
        if (w[2] == "close")
            e.verb = ScriptVerb::AdClose;
        else if (w[2] == "tap")
            e.verb = ScriptVerb::AdTap;
        else
            return "'ad' takes close or tap, not '" + w[2] + "'";
        return "";
    }
    return "unknown verb '" + verb +
           "' (key, key-tap, mouse, touch, tap, swipe, click, slider, focus, pad, step, screen, ad)";
}

// How many frames a gesture holds the pointer, counting its own. Zero keeps a verb out of the
// overlap check in Parse, so raw mouse and touch events may fall anywhere.
int PointerFrames(const ScriptEvent& e) {
    switch (e.verb) {
        case ScriptVerb::Tap:
        case ScriptVerb::Click:
            return InputScript::kTapFrames;
        case ScriptVerb::Swipe:
            return InputScript::kSwipeFrames;
        default:
            return 0;
    }
}

// Names only the verbs for which PointerFrames is not zero. A new pointer gesture must be added to
// both, or the overlap message shows an empty name.
const char* VerbName(ScriptVerb v) {
    switch (v) {
        case ScriptVerb::Tap:
            return "tap";
        case ScriptVerb::Click:
            return "click";
        case ScriptVerb::Swipe:
            return "swipe";
        default:
            return "";
    }
}

}  // namespace

// Gives either every event of the script or none with an error set. Lines may come in any frame
// order.
ScriptParse InputScript::Parse(const std::string& text, const std::string& fileName) {
    ScriptParse result;
    auto fail = [&](int line, const std::string& message) {
        // Events read before the bad line are dropped, so a caller cannot play half a script.
        result.events.clear();
        result.error = fileName + ":" + std::to_string(line) + ": " + message;
        return result;
    };
    std::istringstream in(text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // With no '#' find gives npos and the whole line is kept. There is no escape, so a target
        // name cannot contain '#'.
        std::string s = raw.substr(0, raw.find('#'));
        std::vector<std::string> w = Words(s);
        // Blank and comment-only lines are skipped but still counted, so the line numbers in
        // messages match the file.
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = line;
        const char* first = w[0].data();
        const char* last = first + w[0].size();
        // A number too big for 64 bits sets ec, and "1.5" stops at the dot; both are refused
        // below.
        auto res = std::from_chars(first, last, e.frame);
        if (res.ec != std::errc() || res.ptr != last)
            return fail(line, "'" + w[0] + "' is not a frame number; a line is <frame> <verb> <args>");
        // Zero and negative numbers parse well and are caught here.
        if (e.frame < 1)
            return fail(line, "frame " + w[0] + " is before the first frame (frames count from 1)");
        if (w.size() < 2) return fail(line, "a verb must follow the frame number");
        // Everything after the verb, for targets that may hold spaces.
        std::string afterFrame = Trim(s.substr(s.find(w[0]) + w[0].size()));
        // afterFrame begins with the verb, so dropping that many characters leaves the arguments
        // with their inner spacing intact: "12 click Main Menu/Play" gives "Main Menu/Play".
        std::string rest = Trim(afterFrame.substr(w[1].size()));
        if (auto m = ParseVerb(w, rest, e); !m.empty()) return fail(line, m);
        result.events.push_back(std::move(e));
    }
    // The sort must be stable: events of one frame keep the order of their lines, so a key down
    // written before its key up stays before it.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    // Gestures that hold the pointer must not overlap: a new press while one is held would
    // swallow the first gesture's release.
    const ScriptEvent* holding = nullptr;
    // holding points into result.events, so the list must not grow or be reordered during this
    // loop.
    for (const ScriptEvent& e : result.events) {
        int frames = PointerFrames(e);
        if (!frames) continue;
        // A swipe at frame 10 holds frames 10 to 15: a tap at 15 is refused (15 < 10 + 6) and one
        // at 16 is accepted. Comparing with the latest gesture is enough, since the events are
        // sorted and earlier gestures ended before it began. The message is fully built before
        // fail clears the events it reads from.
        if (holding && e.frame < holding->frame + PointerFrames(*holding))
            return fail(e.line, std::string("'") + VerbName(e.verb) + "' at frame " +
                                    std::to_string(e.frame) + " starts while the " + VerbName(holding->verb) +
                                    " of line " + std::to_string(holding->line) +
                                    " still holds the pointer (frames " + std::to_string(holding->frame) +
                                    "-" + std::to_string(holding->frame + PointerFrames(*holding) - 1) + ")");
        holding = &e;
    }
    return result;
}

}  // namespace headless
