/*
 * Turns a raw player name into the form that is stored, or gives a reason for refusing it. The
 * bytes are first normalised as a whole, then decoded to code points, trimmed at both ends,
 * counted, checked one by one and encoded back to UTF-8. Each check therefore sees the normalised
 * text, and the first failure sets the reason and ends the work.
 */
#include "server/username.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace iw::server {

namespace {

// Tab, newline and carriage return are named because Unicode files them under control characters,
// not space separators.
bool isSpace(utf8proc_int32_t cp) {
    return utf8proc_category(cp) == UTF8PROC_CATEGORY_ZS || cp == '\t' || cp == '\n' || cp == '\r';
}

// Embeddings, overrides and isolates reorder the text around them (a name could flip the row).
bool isDirectionControl(utf8proc_int32_t cp) {
    return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

bool isCombining(utf8proc_int32_t cp) {
    const utf8proc_category_t c = utf8proc_category(cp);
    return c == UTF8PROC_CATEGORY_MN || c == UTF8PROC_CATEGORY_MC || c == UTF8PROC_CATEGORY_ME;
}

}  // namespace

std::optional<std::string> normalizeUsername(const std::string& raw, std::string& why) {
    // A cheap bound in bytes before any mapping: 32 * 4 * 4 = 512. It is looser than the real
    // limit because composing can shorten a name.
    if (raw.size() > kMaxUsernameChars * 4 * 4) {
        why = "Invalid username: longer than " + std::to_string(kMaxUsernameChars) + " characters";
        return std::nullopt;
    }
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(raw.data()), utf8proc_ssize_t(raw.size()), &mapped,
                     utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT));
    if (length < 0) {
        why = "Invalid username: not valid UTF-8";
        return std::nullopt;
    }
    // The library allocates the mapped text with malloc, so free must release it on every return
    // below.
    const std::unique_ptr<utf8proc_uint8_t, void (*)(void*)> owned(mapped, std::free);

    std::vector<utf8proc_int32_t> points;
    for (utf8proc_ssize_t i = 0; i < length;) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(mapped + i, length - i, &cp);
        if (n <= 0) {
            why = "Invalid username: not valid UTF-8";
            return std::nullopt;
        }
        points.push_back(cp);
        i += n;
    }
    // A tab or newline at either end is dropped here; one left inside the name is refused as a
    // control character below.
    std::size_t from = 0, to = points.size();
    while (from < to && isSpace(points[from])) ++from;
    while (to > from && isSpace(points[to - 1])) --to;
    if (from == to) {
        why = "Invalid username: empty";
        return std::nullopt;
    }
    if (to - from > kMaxUsernameChars) {
        why = "Invalid username: longer than " + std::to_string(kMaxUsernameChars) + " characters";
        return std::nullopt;
    }
    int combining = 0;
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        const utf8proc_int32_t cp = points[i];
        // The line and paragraph separators have categories of their own, so the control test
        // alone would miss them.
        if (utf8proc_category(cp) == UTF8PROC_CATEGORY_CC || cp == 0x2028 || cp == 0x2029) {
            why = "Invalid username: control characters";
            return std::nullopt;
        }
        if (isDirectionControl(cp)) {
            why = "Invalid username: text-direction controls";
            return std::nullopt;
        }
        // Any other character restarts the run, so a third mark in a row is refused.
        combining = isCombining(cp) ? combining + 1 : 0;
        if (combining > kMaxCombiningRun) {
            why = "Invalid username: too many combining marks on one character";
            return std::nullopt;
        }
        utf8proc_uint8_t bytes[4];
        const utf8proc_ssize_t n = utf8proc_encode_char(cp, bytes);
        out.append(reinterpret_cast<const char*>(bytes), std::size_t(n));
    }
    return out;
}

}  // namespace iw::server
