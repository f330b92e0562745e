#pragma once
// The character-by-character reveal shared by both typewriters: one timed sequence per widget.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace iw {

// The reveal's settings, owned by the typewriter component; read when the reveal needs them, so the
// text is taken only after the initial wait.
struct TypewriterSettings {
    const std::string* writer;          // the full text to reveal
    const float* delayBeforeStart;      // seconds before the first character
    const float* timeBtwChars;          // seconds after each character
    const std::string* leadingChar;     // cursor string kept at the end while typing
    const bool* leadingCharBeforeDelay; // whether the cursor shows during the initial wait
};

// Types `settings.writer` into `widget` one character (code point) at a time with the cursor string
// behind it, ending on exactly the text. Started by the owner with start(); ends with the owner.
Sequence typeReveal(Handle<TextWidget> widget, TypewriterSettings settings);

}  // namespace iw
