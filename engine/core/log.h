#pragma once
// The engine log: information, warning and error lines in order, kept in memory and echoed to
// stderr in apps (all of them, or only from a level up).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// In rising order of importance. The game writes info and error lines; warnings are the
// platform's (a missing sound device).
enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    std::int64_t frame;
    LogLevel level;
    std::string text;
};

class Log {
public:
    void Write(LogLevel level, std::string text, std::int64_t frame);
    const std::vector<LogEntry>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    // Echoes the lines of at least the given level to stderr as they are written.
    void SetEcho(bool echo, LogLevel from = LogLevel::Info) {
        echo_ = echo;
        echoFrom_ = from;
    }
    // Off: lines are echoed as asked but not kept (a game that writes no dump needs none of them,
    // and a long session would grow by them).
    void SetKeep(bool keep) { keep_ = keep; }
    // Told of every line as it is written, kept or not (a run's recording notes the ads' story).
    void SetListener(std::function<void(const std::string& text)> listener) {
        listener_ = std::move(listener);
    }

private:
    std::function<void(const std::string& text)> listener_;
    std::vector<LogEntry> entries_;
    bool echo_ = false;
    LogLevel echoFrom_ = LogLevel::Info;
    bool keep_ = true;
};

// The game's way to write to the log.
struct Debug {
    static void Log(const std::string& text);
    static void LogError(const std::string& text);
};

}  // namespace eng
