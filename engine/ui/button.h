#pragma once
// A clickable widget holding a list of click actions.

#include <functional>
#include <vector>

#include "engine/ui/widget.h"

namespace iw {

class Button final : public Widget {
public:
    using Action = std::function<void()>;
    using ActionId = int;

    bool interactable = true;  // a button that is not interactable ignores clicks

    // Actions run in the order added; ids are never reused by one button.
    ActionId addClick(Action action);
    // Whether an action with that id was there.
    bool removeClick(ActionId id);
    // Replaces every action with this one.
    ActionId setClick(Action action);
    void clearClicks();
    int clickCount() const { return int(actions.size()); }

    // Runs every action if the button is interactable, enabled and on an entity active in the
    // hierarchy; returns whether it acted. Each action runs under the hook guard, so a failing one
    // logs an error and the others still run. Changes made by an action apply from the next click.
    bool click();

private:
    std::vector<std::pair<ActionId, Action>> actions;
    ActionId nextId = 1;
};

// Clicks the button on `entity`; false when there is none or it did not act. For tests and scripts.
bool clickButton(Entity& entity);

// The topmost clickable button whose rectangle holds a reference-canvas point (the latest created
// wins, as later widgets draw on top), or nullptr. The front end turns a pointer press into a click.
Button* buttonAt(World& world, glm::vec2 canvasPoint);

}  // namespace iw
