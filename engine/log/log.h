#pragma once
// Debug log: information, warning and error lines, with a capture sink that tests read.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace iw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Every line written since the last clear, oldest first.
    const std::vector<LogLine>& lines() const { return captured; }
    void clear() { captured.clear(); }
    bool contains(std::string_view text, LogLevel level) const;
    int count(LogLevel level) const;

    // Lines also go to stderr unless muted (tests mute, the game does not).
    void setEcho(bool on) { echo = on; }
    // An extra sink, e.g. the desktop console.
    void setSink(std::function<void(const LogLine&)> s) { sink = std::move(s); }

private:
    std::vector<LogLine> captured;
    std::function<void(const LogLine&)> sink;
    bool echo = true;
};

const char* levelName(LogLevel level);

}  // namespace iw
