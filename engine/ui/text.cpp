/*
 * Produces the reader's view of a widget's text, dropping tags from rich text only.
 */
#include "engine/ui/text.h"

namespace iw {

std::string TextWidget::visibleText() const {
    return isRich ? stripMarkup(text) : text;
}

std::string stripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                // Landing on the '>' lets the loop's increment step past it, so "a<b>c" becomes
                // "ac".
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace iw
