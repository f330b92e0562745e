#include "game/mission/typewriter_reveal.h"

#include <cstddef>
#include <vector>

namespace iw {

namespace {

// A character is one code point of the UTF-8 text; continuation bytes belong to the one before.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t j = i + 1;
        while (j < s.size() && continuation(s[j])) ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

std::size_t characterCount(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if (!continuation(c)) ++n;
    return n;
}

// Removes the last `count` characters when the text holds at least that many.
void dropLast(std::string& s, std::size_t count) {
    if (count == 0 || s.empty() || characterCount(s) < count) return;
    std::size_t end = s.size();
    for (std::size_t k = 0; k < count; ++k) {
        --end;
        while (end > 0 && continuation(s[end])) --end;
    }
    s.erase(end);
}

}  // namespace

Sequence typeReveal(Handle<TextWidget> widget, TypewriterSettings settings) {
    // The front end lays the text out as its whole, so what is typed so far keeps its place.
    widget->typedText = *settings.writer;
    widget->typingCursor = *settings.leadingChar;
    widget->text = *settings.leadingCharBeforeDelay ? *settings.leadingChar : std::string();
    co_await wait(*settings.delayBeforeStart);
    // The text as it stands after the wait; a change made later is not picked up.
    const std::vector<std::string> chars = characters(*settings.writer);
    widget->typedText = *settings.writer;
    widget->typingCursor = *settings.leadingChar;
    for (const std::string& c : chars) {
        const std::string& cursor = *settings.leadingChar;
        std::string& shown = widget->text;
        dropLast(shown, characterCount(cursor));
        shown += c;
        shown += cursor;
        co_await wait(*settings.timeBtwChars);
    }
    dropLast(widget->text, characterCount(*settings.leadingChar));
}

}  // namespace iw
