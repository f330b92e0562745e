/*
 * Keeps log lines in memory for later queries and passes each on to stderr, unless muted, and to
 * the optional sink.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>

namespace iw {

namespace {
// Kept small so a long headless run does not grow memory without end.
constexpr std::size_t kMaxCaptured = 100000;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    // At 100000 lines the oldest 50000 go, so contains() and count() see only what is left;
    // dropping half at once keeps the shift rare.
    if (captured.size() >= kMaxCaptured) captured.erase(captured.begin(), captured.begin() + kMaxCaptured / 2);
    captured.push_back({level, std::string(text)});
    // The length is passed because a string_view need not end in a zero byte.
    if (echo) std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(text.size()), text.data());
    if (sink) sink(captured.back());
}

bool Log::contains(std::string_view text, LogLevel level) const {
    return std::any_of(captured.begin(), captured.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

int Log::count(LogLevel level) const {
    return int(std::count_if(captured.begin(), captured.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace iw
