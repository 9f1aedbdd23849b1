#pragma once
// The input script of a headless run: one event per line, `<frame> <verb> <args>`.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"

namespace headless {

enum class ScriptVerb {
    KeyDown,
    KeyUp,
    KeyTap,
    MouseDown,
    MouseMove,
    MouseUp,
    Touch,
    Tap,
    Swipe,
    Click,
    Slider,
    Focus,
    PadDown,
    PadUp,
    PadAxis,
    Step,     // the frame's length from this frame on (a recorded run's)
    Screen,   // the screen's size from this frame on
    AdClose,  // the player presses an ad's close control
    AdTap     // the player taps the ad itself
};
enum class SwipeDirection { Left, Right, Up, Down };

struct ScriptEvent {
    std::int64_t frame = 1;  // the frame that sees it; the first frame is 1
    int line = 0;
    ScriptVerb verb = ScriptVerb::Tap;
    eng::KeyCode key = eng::KeyCode::None;            // key verbs
    eng::Vector2 position;                            // mouse and touch
    eng::TouchPhase phase = eng::TouchPhase::Began;   // touch
    SwipeDirection direction = SwipeDirection::Left;  // swipe
    std::string target;                               // click and slider: a path or "@Binding"
    float value = 0;                                  // slider
    bool focused = false;                             // focus: gained (true) or lost
    eng::PadButton button = eng::PadButton::None;     // pad down|up
    eng::PadAxis axis = eng::PadAxis::Count;          // pad axis, with its value in `value`
    int finger = 0;                                   // touch: which finger (0 unless given)
    std::int64_t ticks = 0;                           // step: tenths of a millisecond
    int width = 0, height = 0;                        // screen
};

struct ScriptParse {
    std::vector<ScriptEvent> events;  // by frame, then by line
    std::string error;                // "FILE:LINE: message"; empty when the script is good
    bool ok() const { return error.empty(); }
};

class InputScript {
public:
    // A tap or click holds the pointer for its frame and the next; a swipe for six frames.
    static constexpr int kTapFrames = 2;
    static constexpr int kSwipeFrames = 6;
    static constexpr float kSwipeLength = 200;

    // `fileName` only names the script in error messages.
    static ScriptParse Parse(const std::string& text, const std::string& fileName);
};

}  // namespace headless
