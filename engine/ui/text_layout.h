#pragma once
// How a text widget's text sits in its rectangle, for the front end to draw: lines broken at '\n'
// and wrapped at the rectangle's width less a margin, the size shrunk until the text fits, every
// line centred on the rectangle's centre and the block centred in its height. A typed-out text is
// laid out as its whole, so the part shown so far never moves while the rest arrives.

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace iw {

class TextWidget;

// The font's measures, in reference pixels, at a whole pixel size.
struct TextMetrics {
    std::function<float(std::string_view text, int size)> width;
    std::function<float(int size)> lineHeight;  // from one line's top to the next one's
};

struct LaidLine {
    std::size_t begin = 0;  // byte offset of the line in the laid-out text
    std::string text;
    float width = 0.0f;
};

struct TextLayout {
    int fontSize = 0;
    float lineHeight = 0.0f;
    std::vector<LaidLine> lines;
    float height() const { return lineHeight * float(lines.size()); }
};

inline constexpr int kMinFontSize = 12;

// Space kept free at each side of a text's rectangle, reference pixels.
float textMargin(float rectWidth);

// Breaks at '\n' and wraps between words at `maxWidth` (a word wider than that stands alone).
TextLayout wrapText(std::string_view text, int fontSize, float maxWidth, const TextMetrics& metrics);

// wrapText at `fontSize`, shrunk step by step (not below half of it, nor below kMinFontSize) until
// every line is within `box`'s width less the margins and the block no taller than `box`.
TextLayout fitText(std::string_view text, float fontSize, glm::vec2 box, const TextMetrics& metrics);

// A line as it is drawn: the characters shown and its top-left corner on the canvas (origin
// bottom left, so the line reaches down from `topLeft`).
struct PlacedLine {
    std::string text;
    glm::vec2 topLeft{0.0f};
    int fontSize = 0;
};

// The widget's visible text placed in its rectangle. While a typed-out text is arriving, each
// line stands where the whole text puts it and shows what has been typed of it, the cursor after
// the last shown character.
std::vector<PlacedLine> placeText(const TextWidget& widget, const TextMetrics& metrics);

}  // namespace iw
