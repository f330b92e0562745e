#include "game/frontend/focus_navigation.h"

#include <cmath>
#include <optional>

#include "engine/core/world.h"
#include "engine/ui/ui_focus.h"

namespace iw {

namespace {

using Direction = UiFocus::Direction;

std::optional<Direction> pressedDirection(const Input& in) {
    if (in.keyDown(Key::Up) || in.padButtonDown(PadButton::DpadUp)) return Direction::Up;
    if (in.keyDown(Key::Down) || in.padButtonDown(PadButton::DpadDown)) return Direction::Down;
    if (in.keyDown(Key::Left) || in.padButtonDown(PadButton::DpadLeft)) return Direction::Left;
    if (in.keyDown(Key::Right) || in.padButtonDown(PadButton::DpadRight)) return Direction::Right;
    return std::nullopt;
}

}  // namespace

void FocusNavigation::onCreate() { UiFocus::of(world()).needsPanel = onlyOverPanels; }

void FocusNavigation::frameTick() {
    const Input& in = world().input();
    UiFocus& focus = UiFocus::of(world());
    focus.needsPanel = onlyOverPanels;
    if (in.pointerWentDown()) focus.shown = false;

    std::optional<Direction> direction = pressedDirection(in);
    // The stick moves the focus once per push: back near the centre before it moves again.
    const glm::vec2 s = in.stick();
    if (std::abs(s.x) < kFlickRelease) flicked.x = 0;
    if (std::abs(s.y) < kFlickRelease) flicked.y = 0;
    if (!direction && flicked == glm::ivec2(0)) {
        if (std::abs(s.y) >= kFlick && std::abs(s.y) >= std::abs(s.x)) {
            flicked.y = s.y > 0 ? 1 : -1;
            direction = s.y > 0 ? Direction::Up : Direction::Down;
        } else if (std::abs(s.x) >= kFlick) {
            flicked.x = s.x > 0 ? 1 : -1;
            direction = s.x > 0 ? Direction::Right : Direction::Left;
        }
    }
    const bool press = in.keyDown(Key::Return) || in.padButtonDown(PadButton::A);
    if (!direction && !press) return;
    // Nothing to focus (a running mission, a loading cover): the keys are left to the game.
    if (!focus.focused()) return;
    const bool wasShown = focus.shown;
    focus.shown = true;
    // The first key after the mouse shows where the focus is before it moves it.
    if (direction && wasShown) focus.move(*direction);
    if (press) focus.activate();
}

}  // namespace iw
