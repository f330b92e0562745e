#pragma once
// Names of HTTP status codes, for the leaderboard client's failure log lines.

#include <string>

namespace iw {

// The status's name in words ("Too Many Requests" for 429), or "Unknown" for a code not listed.
std::string httpStatusWords(long status);
// Bytes of a failed answer's body that reach the log.
inline constexpr std::size_t kMaxLoggedBodyBytes = 200;

// The failure log line: the status's words, then ": " and the body when there is one (at most
// kMaxLoggedBodyBytes of it, made safe by logSafe).
std::string httpFailureLine(long status, const std::string& body);
// `text` cut to at most `maxBytes` (on a character boundary, saying how much was left out), with
// control characters written as \xNN so that nothing from a peer acts on a terminal.
std::string logSafe(const std::string& text, std::size_t maxBytes);
// Splits a CamelCase name into words; runs of capitals stay together ("HTTPVersion" -> "HTTP Version").
std::string splitCamelCase(const std::string& name);

}  // namespace iw
