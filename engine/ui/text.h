#pragma once
// Text widgets: plain text and rich text with markup. One implementation; each keeps its own type,
// so a lookup of one kind never finds the other on an entity that carries both.

#include <string>
#include <string_view>

#include "engine/ui/widget.h"

namespace iw {

class TextWidget : public Widget {
public:
    std::string text;        // what is shown; rich text may hold markup tags like <b> or <color=#f00>
    glm::vec4 color{1.0f};   // RGBA, 0..1
    float fontSize = 36.0f;  // reference pixels, shrunk by the front end where the text would not fit
    // Typed-out text keeps the place of its whole: while `text` is a beginning of `typedText`
    // (followed by `typingCursor`, if any), it is laid out where it stands in `typedText`.
    std::string typedText;
    std::string typingCursor;

    bool rich() const { return isRich; }
    // The characters a reader sees: rich text without its tags, plain text as it is.
    std::string visibleText() const;

protected:
    explicit TextWidget(bool rich) : isRich(rich) {}

private:
    bool isRich;
};

// Plain text: markup shows as written.
class Text final : public TextWidget {
public:
    Text() : TextWidget(false) {}
};

// Rich text: <tag> markup styles the text and is not shown.
class RichText final : public TextWidget {
public:
    RichText() : TextWidget(true) {}
};

// Removes <...> tags; a '<' without a closing '>' is kept as text.
std::string stripMarkup(std::string_view text);

}  // namespace iw
