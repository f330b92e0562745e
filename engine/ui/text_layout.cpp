/*
 * Lays out text in three stages: wrapText breaks it into lines at one size, fitText repeats that
 * at smaller sizes until the box holds it, and placeText turns the result into positioned lines.
 * Half-typed text is laid out as its finished whole and then cut to the bytes typed so far, so
 * words do not jump between lines as they appear. Line starts are byte offsets into the laid-out
 * string, which is what ties the cut to the layout.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text.h"

namespace iw {

float textMargin(float rectWidth) {
    // The share of the width applies below 400 pixels, where 6% reaches the cap of 24.
    return std::min(24.0f, rectWidth * 0.06f);
}

TextLayout wrapText(std::string_view text, int fontSize, float maxWidth, const TextMetrics& metrics) {
    TextLayout layout;
    layout.fontSize = fontSize;
    layout.lineHeight = metrics.lineHeight(fontSize);
    auto add = [&](std::size_t begin, std::size_t end) {
        LaidLine line;
        line.begin = begin;
        line.text = std::string(text.substr(begin, end - begin));
        line.width = line.text.empty() ? 0.0f : metrics.width(line.text, fontSize);
        layout.lines.push_back(std::move(line));
    };
    std::size_t paragraph = 0;
    // The bound is inclusive so that empty text, or text ending in a newline, still yields an
    // empty last line.
    while (paragraph <= text.size()) {
        const std::size_t newline = std::min(text.find('\n', paragraph), text.size());
        // Greedy: a line takes words while the words from its start still fit.
        std::size_t lineBegin = std::string_view::npos, lineEnd = paragraph;
        std::size_t i = paragraph;
        while (i < newline) {
            if (text[i] == ' ') {
                ++i;
                continue;
            }
            const std::size_t wordEnd = std::min(text.find(' ', i), newline);
            if (lineBegin == std::string_view::npos) {
                // The first word of a line is taken without measuring, so a word wider than the
                // limit stands alone and overflows; fitText detects that from the line's width.
                lineBegin = i;
            } else if (metrics.width(text.substr(lineBegin, wordEnd - lineBegin), fontSize) > maxWidth) {
                add(lineBegin, lineEnd);
                lineBegin = i;
            }
            lineEnd = wordEnd;
            i = wordEnd;
        }
        if (lineBegin == std::string_view::npos) lineBegin = lineEnd = paragraph;
        add(lineBegin, lineEnd);
        if (newline >= text.size()) break;
        paragraph = newline + 1;
    }
    return layout;
}

TextLayout fitText(std::string_view text, float fontSize, glm::vec2 box, const TextMetrics& metrics) {
    const float maxWidth = std::max(1.0f, box.x - 2.0f * textMargin(box.x));
    int size = std::max(1, int(std::lround(fontSize)));
    // The outer minimum keeps a requested size already below kMinFontSize from being raised.
    const int smallest = std::min(size, std::max(kMinFontSize, size / 2));
    for (;;) {
        TextLayout layout = wrapText(text, size, maxWidth, metrics);
        const bool narrow = std::all_of(layout.lines.begin(), layout.lines.end(),
                                        [&](const LaidLine& l) { return l.width <= maxWidth; });
        if ((narrow && layout.height() <= box.y) || size <= smallest) return layout;
        // Drops about 8% a step, and at least 1 so the loop ends: 36 goes to 33, then 30, then 28.
        // The last step lands on the smallest size, which is returned even if it does not fit.
        size = std::max(smallest, size - std::max(1, int(std::lround(float(size) * 0.08f))));
    }
}

std::vector<PlacedLine> placeText(const TextWidget& widget, const TextMetrics& metrics) {
    const std::string shown = widget.visibleText();
    // What is laid out, and how many of its bytes show (the rest of `shown` is a cursor).
    std::string whole = shown;
    std::size_t typed = shown.size();
    std::string cursor;
    if (!widget.typedText.empty()) {
        const std::string full = widget.rich() ? stripMarkup(widget.typedText) : widget.typedText;
        const std::string& tail = widget.typingCursor;
        const bool endsWithCursor = !tail.empty() && shown.size() >= tail.size() &&
                                    shown.compare(shown.size() - tail.size(), tail.size(), tail) == 0;
        const std::size_t body = endsWithCursor ? shown.size() - tail.size() : shown.size();
        // If the shown text is not a beginning of the typed text, the defaults stand and it is
        // laid out as it is, cursor included.
        if (body <= full.size() && full.compare(0, body, shown, 0, body) == 0) {
            whole = full;
            typed = body;
            if (endsWithCursor) cursor = tail;
        }
    }
    std::vector<PlacedLine> placed;
    if (shown.empty()) return placed;
    const TextLayout layout =
        fitText(whole, widget.fontSize, {widget.rect.width, widget.rect.height}, metrics);
    const glm::vec2 centre = widget.rect.centre();
    const float top = centre.y + layout.height() * 0.5f;
    // The cursor follows the last line that has begun.
    std::size_t cursorLine = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        if (layout.lines[i].begin <= typed) cursorLine = i;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const LaidLine& line = layout.lines[i];
        PlacedLine p;
        // With lines "hello" at 0 and "world" at 6, 8 typed bytes show "hello" and "wo".
        const std::size_t visible = typed > line.begin ? std::min(typed - line.begin, line.text.size()) : 0;
        p.text = line.text.substr(0, visible);
        if (i == cursorLine) p.text += cursor;
        if (p.text.empty()) continue;
        // Centres on the full line's width, not the visible part, so a line stays put while it is
        // typed. Y grows upwards, so later lines subtract.
        p.topLeft = {centre.x - line.width * 0.5f, top - layout.lineHeight * float(i)};
        p.fontSize = layout.fontSize;
        placed.push_back(std::move(p));
    }
    return placed;
}

}  // namespace iw
