/*
 * Turns timed script events into engine input, some of it at once and some spread over later
 * frames. Both feeding calls convert the engine's frame count to a script frame and end in
 * FeedFrame, which sends due key releases, plays the events that have come due, then delivers the
 * pointer steps due by then. Play sends keys, touches and pad input straight on, while taps,
 * swipes and clicks leave steps in pointer_ for this frame and later ones. Frame lengths run on a
 * separate cursor through NextStep. Both cursors only move forward, so events must come sorted by
 * frame and frames must be asked for in rising order.
 */
#include "platform/headless/script_player.h"

#include <cmath>
#include <cstdio>

#include "engine/ads/ad_network.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "platform/headless/state_dump.h"

namespace headless {

namespace {

// "click @GameManager.SecondChance (Canvas/Offer/Continue)": the line as written and what it found.
std::string Named(const ScriptEvent& e, const eng::GameObject* found) {
    // Only Click and SetSlider come here, so any verb other than Click is a slider line. The path
    // is added just for "@" targets, since a path target already says where the object is.
    std::string verb = e.verb == ScriptVerb::Click ? "click " : "slider ";
    std::string s = verb + e.target;
    if (found && e.target[0] == '@') s += " (" + StateDump::PathOf(*found) + ")";
    return s;
}

void Error(eng::Engine& engine, const std::string& text) {
    engine.log().Write(eng::LogLevel::Error, text, engine.frameCount());
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, std::string scriptName)
    : events_(std::move(events)), scriptName_(std::move(scriptName)) {
    // Reads the member, as the parameter has been moved from by now. Steps keep the script's
    // order, which NextStep relies on.
    for (const ScriptEvent& e : events_)
        if (e.verb == ScriptVerb::Step) steps_.push_back({e.frame, e.ticks});
}

double ScriptPlayer::NextStep(std::int64_t frame, double otherwise) {
    // Takes every step up to this frame, so the last of several due together wins and skipped
    // frames lose nothing. With steps (1, 200) and (5, 400), frames 1 to 4 get 0.02 and frame 5
    // gets 0.04; a frame before the first step gets `otherwise`.
    while (stepAt_ < steps_.size() && steps_[stepAt_].first <= frame) {
        step_ = static_cast<double>(steps_[stepAt_].second) / 10000.0;
        hasStep_ = true;
        ++stepAt_;
    }
    return hasStep_ ? step_ : otherwise;
}

void ScriptPlayer::NoObject(eng::Engine& engine, const ScriptEvent& e) {
    // The frame written is the engine's own count, with no offset taken off, so it matches the
    // frame numbers in the log.
    faults_.push_back(scriptName_ + ":" + std::to_string(e.line) + ": no object '" + e.target +
                      "' at frame " + std::to_string(engine.frameCount()));
}

eng::Slider* ScriptPlayer::FindSlider(eng::Engine& engine, const std::string& pathOrBinding) {
    if (!pathOrBinding.empty() && pathOrBinding[0] == '@') {
        std::string name = pathOrBinding.substr(1);
        eng::Slider* inactive = nullptr;
        for (eng::GameObject* g : engine.objects()) {
            if (!g->IsAlive()) continue;
            for (eng::Slider* s : g->GetComponents<eng::Slider>())
                if (s->IsBoundTo(name)) {
                    // An active slider ends the search at once. The first inactive one is kept as
                    // a fallback, so that SetSlider can ask WhyNotDraggable about it and not
                    // record a missing object.
                    if (s->isActiveAndEnabled()) return s;
                    if (!inactive) inactive = s;
                }
        }
        return inactive;
    }
    eng::GameObject* g = engine.ui().FindByPath(pathOrBinding);
    return g ? g->GetComponent<eng::Slider>() : nullptr;
}

void ScriptPlayer::Feed(eng::Engine& engine) {
    // With an offset of 100, engine frame 101 plays script frame 1.
    FeedFrame(engine, engine.frameCount() - offset_);
}

void ScriptPlayer::FeedBefore(eng::Engine& engine) {
    // The engine has not counted the coming frame yet, hence the 1: with an offset of 100 and a
    // count of 100, this too plays script frame 1.
    FeedFrame(engine, engine.frameCount() + 1 - offset_);
}

void ScriptPlayer::FeedFrame(eng::Engine& engine, std::int64_t frame) {
    eng::InputState& in = engine.input();

    // Releases first, so a key tapped again right after its release goes down again.
    for (auto it = keyUps_.begin(); it != keyUps_.end() && it->first <= frame;) {
        in.KeyUp(it->second);
        it = keyUps_.erase(it);
    }
    // Events run before the pointer steps below because playing them may schedule steps for this
    // same frame. The test is "at or before", so events from frames that were skipped are still
    // played, in order.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_)
        Play(engine, events_[next_], frame);
    for (auto it = pointer_.begin(); it != pointer_.end() && it->first <= frame;) {
        for (const PointerStep& s : it->second) {
            if (s.kind == PointerStep::Down)
                in.MouseDown(s.position);
            else if (s.kind == PointerStep::Move)
                in.MouseMove(s.position);
            else
                in.MouseUp(s.position);
        }
        it = pointer_.erase(it);
    }
}

void ScriptPlayer::Play(eng::Engine& engine, const ScriptEvent& e, std::int64_t frame) {
    eng::InputState& in = engine.input();
    // Worked out anew for each event, so a tap that follows a screen line uses the new size, even
    // within one frame. A screen of 1080 by 1920 gives (540, 960).
    const eng::Vector2 centre{engine.ui().screenSize.x / 2, engine.ui().screenSize.y / 2};
    switch (e.verb) {
        case ScriptVerb::KeyDown:
            in.KeyDown(e.key);
            break;
        case ScriptVerb::KeyUp:
            in.KeyUp(e.key);
            break;
        case ScriptVerb::KeyTap:
            in.KeyDown(e.key);
            // The release waits for the next frame, so the key is down for the frame between.
            // FeedFrame sends it ahead of that frame's events.
            keyUps_.emplace(frame + 1, e.key);
            break;
        case ScriptVerb::MouseDown:
            // Mouse lines go through the schedule like taps and swipes, so pointer steps for one
            // frame reach the input layer in the order they were scheduled.
            Schedule(frame, {PointerStep::Down, e.position});
            break;
        case ScriptVerb::MouseMove:
            Schedule(frame, {PointerStep::Move, e.position});
            break;
        case ScriptVerb::MouseUp:
            Schedule(frame, {PointerStep::Up, e.position});
            break;
        case ScriptVerb::Touch:
            // One finger, reported as a touch screen reports it; it holds still between lines.
            switch (e.phase) {
                case eng::TouchPhase::Began:
                    in.TouchBegan(e.finger, e.position);
                    break;
                case eng::TouchPhase::Moved:
                    in.TouchMoved(e.finger, e.position);
                    break;
                case eng::TouchPhase::Stationary:
                    break;
                case eng::TouchPhase::Ended:
                    in.TouchEnded(e.finger, e.position);
                    break;
                case eng::TouchPhase::Canceled:
                    in.TouchCancelled(e.finger, e.position);
                    break;
            }
            break;
        case ScriptVerb::Tap:
            Schedule(frame, {PointerStep::Down, centre});
            Schedule(frame + 1, {PointerStep::Up, centre});
            break;
        case ScriptVerb::Swipe: {
            // Indexed by the direction's enum value, so the rows must stay in the order of the
            // enumerators; swipes_ uses the same index.
            static const eng::Vector2 kDirections[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
            eng::Vector2 d = kDirections[static_cast<int>(e.direction)];
            // The press and the release take one frame each and the moves take the rest. If steps
            // were 4, the press would fall on frame f, the moves on f + 1 to f + 4 at a quarter of
            // the length each, and the release on f + 5 where the last move ended.
            const int steps = InputScript::kSwipeFrames - 2;
            Schedule(frame, {PointerStep::Down, centre});
            eng::Vector2 at = centre;
            for (int i = 1; i <= steps; ++i) {
                float travelled =
                    InputScript::kSwipeLength * static_cast<float>(i) / static_cast<float>(steps);
                at = {centre.x + d.x * travelled, centre.y + d.y * travelled};
                Schedule(frame + i, {PointerStep::Move, at});
            }
            Schedule(frame + steps + 1, {PointerStep::Up, at});
            ++swipes_[static_cast<int>(e.direction)];
            break;
        }
        case ScriptVerb::Click:
            Click(engine, e, frame);
            break;
        case ScriptVerb::Slider:
            SetSlider(engine, e);
            break;
        case ScriptVerb::Focus:
            in.FocusChanged(e.focused);
            break;
        case ScriptVerb::PadDown:
            in.PadButtonDown(e.button);
            break;
        case ScriptVerb::PadUp:
            in.PadButtonUp(e.button);
            break;
        case ScriptVerb::PadAxis:
            in.PadAxisMoved(e.axis, e.value);
            break;
        case ScriptVerb::Step:
            break;  // the frame loop asks StepAt
        case ScriptVerb::Screen:
            engine.ui().screenSize = {static_cast<float>(e.width), static_cast<float>(e.height)};
            break;
        case ScriptVerb::AdClose:
            eng::ads::AdNetwork::Instance().PressClose();
            break;
        case ScriptVerb::AdTap:
            eng::ads::AdNetwork::Instance().PressAd();
            break;
    }
}

// A player's press: at the button's centre, released the next frame; the UI acts on the release
// and the press reaches the game as a tap. Refused, with an error line, when a player could not
// press that button now.
void ScriptPlayer::Click(eng::Engine& engine, const ScriptEvent& e, std::int64_t frame) {
    eng::Button* button = engine.ui().FindButton(e.target);
    if (!button) {
        // For an "@" target g stays null, so an unbound name is always recorded as a fault. For a
        // path, it is a fault only when no object is there; an object without a button just gets
        // the log line.
        eng::GameObject* g = e.target[0] == '@' ? nullptr : engine.ui().FindByPath(e.target);
        if (!g) NoObject(engine, e);
        if (e.target[0] == '@')
            return Error(engine, Named(e, nullptr) + ": no button is bound to " + e.target.substr(1));
        return Error(engine,
                     Named(e, nullptr) + (g ? ": the object has no button" : ": no object has that path"));
    }
    const std::string name = Named(e, &button->gameObject());
    if (std::string why = engine.ui().WhyNotPressable(*button); !why.empty())
        return Error(engine, name + ": " + why);
    // The point is fixed now and used for both steps, so the release lands where the press did
    // even if the button moves in between.
    const eng::Vector2 at = eng::UiSystem::PressPoint(*button);
    Schedule(frame, {PointerStep::Down, at});
    Schedule(frame + 1, {PointerStep::Up, at});
}

void ScriptPlayer::SetSlider(eng::Engine& engine, const ScriptEvent& e) {
    eng::Slider* slider = FindSlider(engine, e.target);
    if (!slider) {
        eng::GameObject* g = e.target[0] == '@' ? nullptr : engine.ui().FindByPath(e.target);
        if (!g) NoObject(engine, e);
        if (e.target[0] == '@')
            return Error(engine, Named(e, nullptr) + ": no slider is bound to " + e.target.substr(1));
        return Error(engine,
                     Named(e, nullptr) + (g ? ": the object has no slider" : ": no object has that path"));
    }
    const std::string name = Named(e, &slider->gameObject());
    if (std::string why = engine.ui().WhyNotDraggable(*slider); !why.empty())
        return Error(engine, name + ": " + why);
    // The value is set directly, with no pointer steps, so it is in place before this frame's
    // pointer input is delivered.
    slider->SetValue(e.value);
}

}  // namespace headless
