#pragma once
// Types a text widget's text out character by character: on enable, on a solid collision, or when
// asked. The text to type is taken from the widget(s) when the entity is created.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace iw {

class typewriterUI_v2 final : public Component {
public:
    // What the end of a solid collision does to the text.
    enum class options { clear = 0, complete = 1 };

    Handle<Text> text;                          // plain widget to type into (optional)
    Handle<RichText> tmpProText;                // rich widget to type into (optional); its text wins
    std::string writer;                         // the full text; captured from the widget(s) at creation
    float delayBeforeStart = 0.0f;              // seconds before the first character
    float timeBtwChars = 0.1f;                  // seconds after each character
    std::string leadingChar;                    // cursor string kept at the end while typing ("" = none)
    bool leadingCharBeforeDelay = false;        // show the cursor string during the initial wait
    bool startOnEnable = false;                 // start typing each time the entity is enabled
    bool clearAtStart = false;                  // empty the widget(s) once, just before the first tick
    bool startOnCollision = false;              // start typing when a solid collision begins
    options collisionExitOptions = options::clear;  // the end of a solid collision: empty or complete

    typewriterUI_v2();

    // Starts the reveal over from an empty widget, on each widget that is set.
    void StartTypewriter();

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onCollisionBegin(Entity& other) override;
    void onCollisionEnd(Entity& other) override;

    void setWidgets(const std::string& value);
};

}  // namespace iw
