#pragma once
// The engine log: information and error lines in order, kept in memory and echoed to stderr in apps.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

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
    void SetEcho(bool echo) { echo_ = echo; }
    void SetKeep(bool keep) { keep_ = keep; }

private:
    std::vector<LogEntry> entries_;
    bool echo_ = false;
    bool keep_ = true;
};

// The game's way to write to the log.
struct Debug {
    static void Log(const std::string& text);
    static void LogError(const std::string& text);
};

}  // namespace eng
