#pragma once
// Small scene-side helpers that stand in for what an editor's animation events and effect presets
// would do: short-lived effects, a call made when a panel appears, a UI widget that follows a
// world point, an on-screen arrow that lets go when the pointer is released, and the menu's start.

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace iw {

class Widget;

// A short-lived effect: grows and fades its Visual, then removes its entity.
class Effect final : public Component {
public:
    float lifetime = 0.4f;   // seconds of game time
    float growth = 1.5f;     // size multiplier reached at the end
private:
    void onCreate() override;
    void frameTick() override;
    float age = 0.0f;
    glm::vec2 startSize{1.0f};
    float startAlpha = 1.0f;
};

// Calls `action` `delay` seconds (game time) after its entity first shows, once per showing.
class CallWhenShown final : public Component {
public:
    float delay = 0.0f;
    std::function<void()> action;
private:
    void onEnable() override;
    Sequence later();
};

// Keeps a widget's rectangle centred on this entity's world position, through the main camera.
class CanvasFollow final : public Component {
public:
    Handle<Widget> widget;
private:
    void lateTick() override;
};

// Calls `action` when the primary pointer goes up (an on-screen arrow held down lets go).
class ReleaseOnPointerUp final : public Component {
public:
    std::function<void()> action;
private:
    void frameTick() override;
};

// The placeholder menu: time runs again and the menu music plays.
class MenuStart final : public Component {
private:
    void onCreate() override;
};

}  // namespace iw
