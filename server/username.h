#pragma once
// Player names as the service takes them: normalised (compatibility composition, trimmed) and
// checked, so two names that look alike are stored alike and no name can hide or reorder text.

#include <optional>
#include <string>

namespace iw::server {

inline constexpr std::size_t kMaxUsernameChars = 32;  // code points, after normalising
inline constexpr int kMaxCombiningRun = 2;            // combining marks allowed on one character

// The name as it will be stored and served, or none with `why` saying what is wrong with it.
std::optional<std::string> normalizeUsername(const std::string& raw, std::string& why);

}  // namespace iw::server
