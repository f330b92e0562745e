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

    bool interactable = true;  // a button that is not interactable ignores clicks and presses

    // Listeners of a held control (an on-screen arrow): a press on the interactable button runs
    // onPointerDown, then its click; the release of that press runs onPointerUp, wherever the pointer
    // is then, even when the press hid the button (see UiPointer).
    std::vector<Action> onPointerDown;
    std::vector<Action> onPointerUp;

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

// The button a press at a reference-canvas point reaches: the topmost widget there that takes presses
// (pressTarget), and the enabled button on its entity or the nearest ancestor. nullptr when nothing
// there takes presses, or when what does belongs to no button (a panel's backdrop keeps the press
// from whatever lies beneath). The button may be one that is not interactable: it still keeps the press.
Button* buttonAt(World& world, glm::vec2 canvasPoint);
// The button a press on `target` reaches, as buttonAt resolves it (nullptr for nullptr).
Button* buttonOf(Widget* target);

// Runs a listener list of a button under the hook guard (a copy: a listener may change the list).
void runActions(Button& button, const std::vector<Button::Action>& actions, const char* hook);

}  // namespace iw
