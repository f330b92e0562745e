#pragma once
// A one-line text entry: the front end types into it, game code reads `text`.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/widget.h"

namespace iw {

class InputField final : public Widget {
public:
    std::string text;          // the entered text (UTF-8)
    std::string placeholder;   // shown while `text` is empty
    int characterLimit = 0;    // most characters (code points) `text` may hold; 0 = no limit
    bool interactable = true;  // a field that is not interactable takes no typing

    // Sets the text from code, cut to the limit; not gated by `interactable`.
    void setText(std::string value);
    // Typing: appends what fits under the limit. Only on an interactable, live field; returns
    // whether anything changed.
    bool type(std::string_view characters);
    // Deletes the last character; same rules as type().
    bool backspace();

    // Called with the new text after every change by setText, type or backspace.
    std::vector<std::function<void(const std::string&)>> onValueChanged;

private:
    bool accepting() const { return interactable && isLive(); }
    void changed();
};

// Number of UTF-8 code points in `text`.
int characterCount(std::string_view text);

}  // namespace iw
