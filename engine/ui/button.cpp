/*
 * Keeps click actions as pairs of id and callback and runs them through the world's guard, looping
 * over a copy of the list so that an action can edit the original. In the other direction, a press
 * on the canvas is first resolved to a widget, and buttonOf then climbs from that widget's entity
 * to the button that owns the press.
 */
#include "engine/ui/button.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace iw {

Button::ActionId Button::addClick(Action action) {
    actions.emplace_back(nextId, std::move(action));
    return nextId++;
}

bool Button::removeClick(ActionId id) {
    return std::erase_if(actions, [id](const auto& a) { return a.first == id; }) > 0;
}

Button::ActionId Button::setClick(Action action) {
    actions.clear();
    return addClick(std::move(action));
}

void Button::clearClicks() {
    actions.clear();
}

bool Button::click() {
    if (!interactable || !isLive()) return false;
    // A copy: an action may add, remove or replace actions, or remove the button itself.
    const auto now = actions;
    World& w = world();
    for (const auto& [id, action] : now)
        if (action) w.guard(*this, "click", action);
    return true;
}

bool clickButton(Entity& entity) {
    Button* button = entity.get<Button>();
    return button && button->click();
}

Button* buttonAt(World& world, glm::vec2 canvasPoint) { return buttonOf(pressTarget(world, canvasPoint)); }

Button* buttonOf(Widget* target) {
    // The climb starts at the target's own entity, so an image on a child of a button still
    // reaches that button. A disabled button is passed over and the search goes on upwards.
    for (Entity* e = target ? &target->entity() : nullptr; e; e = e->parent())
        for (const auto& part : e->components())
            if (auto* button = dynamic_cast<Button*>(part.get()); button && button->enabled()) return button;
    return nullptr;
}

void runActions(Button& button, const std::vector<Button::Action>& actions, const char* hook) {
    const auto now = actions;
    World& w = button.world();
    for (const auto& action : now)
        if (action) w.guard(button, hook, action);
}

}  // namespace iw
