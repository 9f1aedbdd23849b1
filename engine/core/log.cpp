/*
 * Takes each line through one path: made valid UTF-8, then echoed, passed to the listener and
 * stored, each step with its own switch. Debug stamps lines with the current World's frame count.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/text/utf8.h"

namespace eng {

void Log::Write(LogLevel level, std::string text, std::int64_t frame) {
    // Lines may quote outside bytes (a damaged file, a script); whoever reads the log gets UTF-8.
    if (!Utf8::IsValid(text)) text = Utf8::Escaped(text);
    if (echo_ && level >= echoFrom_)
        std::fprintf(stderr, "%s%s\n",
                     level == LogLevel::Error     ? "error: "
                     : level == LogLevel::Warning ? "warning: "
                                                  : "",
                     Utf8::Printable(text).c_str());
    if (listener_) listener_(text);
    // Comes last because the move empties text, which the echo and the listener still read.
    if (keep_) entries_.push_back({frame, level, std::move(text)});
}

bool Log::Contains(const std::string& text) const {
    return Count(text) > 0;
}

// Matches whole lines, not parts, against the text as stored, after any escaping; lines written
// while keeping is off are not counted.
int Log::Count(const std::string& text) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}

void Debug::Log(const std::string& text) {
    World& e = World::Current();
    e.log().Write(LogLevel::Info, text, e.frameCount());
}

void Debug::LogError(const std::string& text) {
    World& e = World::Current();
    e.log().Write(LogLevel::Error, text, e.frameCount());
}

}  // namespace eng
