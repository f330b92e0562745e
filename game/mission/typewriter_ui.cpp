#include "game/mission/typewriter_ui.h"

#include "game/mission/typewriter_reveal.h"

namespace iw {

void typewriterUI::onStart() {
    _text = get<Text>();
    _tmpProText = get<RichText>();
    // Only one widget is typed: the plain one when the entity has it, else the rich one.
    Handle<TextWidget> widget;
    if (_text)
        widget = Handle<TextWidget>(_text);
    else if (_tmpProText)
        widget = Handle<TextWidget>(_tmpProText);
    if (!widget) return;
    writer = widget->text;
    widget->text.clear();
    start(typeReveal(widget, {&writer, &delayBeforeStart, &timeBtwChars, &leadingChar, &leadingCharBeforeDelay}));
}

}  // namespace iw
