#pragma once
// Keyboard and gamepad focus over the buttons: one focused button at a time, moved in screen space
// and activated as a tap on it would be. Focus lands only where a tap could: on a live, enabled,
// interactable button that the canvas's hit test finds on its own rectangle, so never on one that a
// panel (or anything else that takes presses) covers. The front end draws the outline from
// outline(); a component turns keys and pad buttons into moves (game/frontend/focus_navigation.h).

#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/widget.h"

namespace iw {

class Button;

class UiFocus final : public Service {
public:
    enum class Direction { Up, Down, Left, Right };

    // The world's focus, made on first use.
    static UiFocus& of(World& world);
    explicit UiFocus(World& world) : world(world) {}

    // Whether the focus is drawn: navigation shows it, a pointer press hides it (the focus stays).
    bool shown = true;
    // Focus only while a panel is up (a mission: with no panel the keys steer and nothing is focused).
    bool needsPanel = false;

    // The buttons focus may land on, in reading order (top to bottom, then left to right).
    std::vector<Button*> targets();
    // The focused button, or nullptr when there is nothing to focus. When the one held is hidden,
    // covered or disabled, focus goes to the target nearest to where it was on the same panel; on a
    // panel that has just come on top, to the button it had there last, else the panel's
    // DefaultFocus button, else its first target.
    Button* focused();
    // To the nearest target that way: within a cone about the direction (sideways at most twice as
    // far as along it), sideways distance weighing double. False when there is none: the focus stays.
    bool move(Direction direction);
    // Puts the focus on `button` if it is a target; whether it now has it.
    bool focusOn(Button& button);
    // The focused button as a tap on it: its press listeners, its click, its release listeners.
    // The button when it acted, else nullptr.
    Button* activate();
    // What the front end outlines: the focused button's rectangle while the focus is shown.
    std::optional<RectPlacement> outline();

private:
    void sceneUnloaded() override;
    // The targets among widgets in drawing order beneath the panel on top (`top`, or none).
    std::vector<Button*> targetsIn(const std::vector<Widget*>& drawOrder, Entity* top) const;
    void hold(Button& button, Entity* top);

    World& world;
    Handle<Button> current;
    // Where the focus last was: the panel it was on (none: the screen itself) and its rectangle.
    Handle<Entity> panel;
    bool hasLast = false;
    RectPlacement lastRect;
    std::vector<std::pair<Handle<Entity>, Handle<Button>>> remembered;   // last focus per panel
};

}  // namespace iw
