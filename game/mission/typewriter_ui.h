#pragma once
// The older typewriter: just before its first tick it types its own entity's text widget out once.
// No enable, collision or clear options.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace iw {

class typewriterUI final : public Component {
public:
    std::string writer;                     // the full text; captured from the widget before typing
    float delayBeforeStart = 0.0f;          // seconds before the first character
    float timeBtwChars = 0.1f;              // seconds after each character
    std::string leadingChar;                // cursor string kept at the end while typing ("" = none)
    bool leadingCharBeforeDelay = false;    // show the cursor string during the initial wait

private:
    void onStart() override;

    Handle<Text> _text;               // the entity's own plain widget, if any (it wins)
    Handle<RichText> _tmpProText;     // the entity's own rich widget, if any
};

}  // namespace iw
