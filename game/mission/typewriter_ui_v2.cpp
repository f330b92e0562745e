#include "game/mission/typewriter_ui_v2.h"

#include "engine/core/world.h"
#include "game/mission/typewriter_reveal.h"

namespace iw {

typewriterUI_v2::typewriterUI_v2() {
    defineOperation("StartTypewriter", [this] { StartTypewriter(); });
}

void typewriterUI_v2::onCreate() {
    // The rich widget's text wins when both are set.
    if (text) writer = text->text;
    if (tmpProText) writer = tmpProText->text;
}

void typewriterUI_v2::onEnable() {
    log().info("On Enable!");
    if (startOnEnable) StartTypewriter();
}

void typewriterUI_v2::onStart() {
    // Runs after the first enable, so with startOnEnable it empties what the reveal has shown so far.
    if (clearAtStart) setWidgets("");
}

void typewriterUI_v2::onDisable() {
    // A later enable starts over from an empty widget.
    stopAllSequences();
}

void typewriterUI_v2::onCollisionBegin(Entity&) {
    log().info("Collision!");
    if (startOnCollision) StartTypewriter();
}

void typewriterUI_v2::onCollisionEnd(Entity&) {
    setWidgets(collisionExitOptions == options::complete ? writer : std::string());
    stopAllSequences();
}

void typewriterUI_v2::StartTypewriter() {
    stopAllSequences();
    const TypewriterSettings settings{&writer, &delayBeforeStart, &timeBtwChars, &leadingChar,
                                      &leadingCharBeforeDelay};
    // With both widgets set, two reveals of the same text run side by side.
    if (text) {
        text->text.clear();
        start(typeReveal(Handle<TextWidget>(text), settings));
    }
    if (tmpProText) {
        tmpProText->text.clear();
        start(typeReveal(Handle<TextWidget>(tmpProText), settings));
    }
}

void typewriterUI_v2::setWidgets(const std::string& value) {
    if (text) text->text = value;
    if (tmpProText) tmpProText->text = value;
}

}  // namespace iw
