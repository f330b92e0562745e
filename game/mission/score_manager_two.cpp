#include "game/mission/score_manager_two.h"

#include <cstdint>
#include <limits>

namespace iw {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Upper case of a code point in U+0080..U+07FF, or the code point itself.
char32_t upperOf(char32_t c) {
    if ((c >= 0x00E0 && c <= 0x00FE && c != 0x00F7)) return c - 0x20;
    if (c == 0x00FF) return 0x0178;
    if (c == 0x0131) return U'I';  // dotless i
    // Latin Extended-A pairs: upper case first, lower case second; the pairing shifts at U+0139
    // and U+0179, and U+0138, U+0149 and U+017F have no simple upper case here.
    if ((c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177)) return (c % 2 == 1) ? c - 1 : c;
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    return c;
}

}  // namespace

bool parseScore(const std::string& text, int& out) {
    std::size_t i = 0, end = text.size();
    while (i < end && isBlank(text[i])) ++i;
    while (end > i && isBlank(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return false;
    // Accumulate as a magnitude so the most negative int parses too.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<int>::min())
                                        : std::int64_t(std::numeric_limits<int>::max());
    std::int64_t magnitude = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return false;
    }
    out = int(negative ? -magnitude : magnitude);
    return true;
}

std::string upperCased(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b >= 'a' && b <= 'z') {
            out.push_back(char(b - ('a' - 'A')));
            continue;
        }
        // Every letter mapped here is a two-byte sequence; anything else is copied byte for byte.
        const bool twoByte = (b & 0xE0) == 0xC0 && i + 1 < text.size() &&
                             (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (!twoByte) {
            out.push_back(char(b));
            continue;
        }
        const char32_t c = (char32_t(b & 0x1F) << 6) | char32_t(static_cast<unsigned char>(text[i + 1]) & 0x3F);
        const char32_t u = c >= 0x80 ? upperOf(c) : c;
        if (u == c) {
            out.push_back(text[i]);
            out.push_back(text[i + 1]);
        } else if (u < 0x80) {
            out.push_back(char(u));
        } else {
            out.push_back(char(0xC0 | (u >> 6)));
            out.push_back(char(0x80 | (u & 0x3F)));
        }
        ++i;
    }
    return out;
}

void ScoreManagerTwo::SubmitScore() {
    inputName->setText(upperCased(inputName->text));
    int score = 0;
    if (!parseScore(inputScore->text, score)) return;  // nothing is submitted
    const std::string name = inputName->text;
    // A copy, so a listener that rebinds the event does not disturb this round.
    const std::vector<SubmitScoreListener> listeners = submitScoreEvent;
    for (const SubmitScoreListener& listener : listeners)
        if (listener) listener(name, score);
}

}  // namespace iw
