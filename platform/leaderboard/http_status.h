#pragma once
// Names of HTTP status codes, for the leaderboard client's failure log lines.

#include <string>

namespace iw {

// The status's name in words ("Too Many Requests" for 429), or "Unknown" for a code not listed.
std::string httpStatusWords(long status);
// The failure log line: the status's words, then ": " and the body when there is one.
std::string httpFailureLine(long status, const std::string& body);
// Splits a CamelCase name into words; runs of capitals stay together ("HTTPVersion" -> "HTTP Version").
std::string splitCamelCase(const std::string& name);

}  // namespace iw
