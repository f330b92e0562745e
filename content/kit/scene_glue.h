#pragma once
// Small scene-side helpers that stand in for what an editor's animation events and effect presets
// would do: short-lived effects, a call made when a panel appears, a UI widget that follows a
// world point, pieces that leave by any edge, and a light drawn as a shade.

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace iw {

class Light;
class SpriteAnimator;
class Visual;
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

// Calls `shown` each time its entity comes into view and `hidden` each time it leaves it, though
// not when the scene goes: for a scene that follows a panel the game logic shows and hides.
class CallOnShowAndHide final : public Component {
public:
    std::function<void()> shown;
    std::function<void()> hidden;
private:
    void onEnable() override;
    void onDisable() override;
};

// Keeps a widget's rectangle centred on this entity's world position, through the main camera.
class CanvasFollow final : public Component {
public:
    Handle<Widget> widget;
private:
    void lateTick() override;
};

// Removes its entity once it has left the battlefield by a side or the top (the bottom is the
// enemies' own out-of-bounds rule); for pieces that fly off in any direction.
class LeaveScreen final : public Component {
public:
    float halfWidth = 3.8f;   // world units either side of the centre line
    float top = 8.0f;         // world y above which it is gone
    float bottom = -6.5f;     // world y below which it is gone
private:
    void frameTick() override;
};

// Draws a light's strength as a shade over the battlefield: full light, no shade.
class LightShade final : public Component {
public:
    Handle<Light> light;
    float darkest = 0.55f;  // shade alpha at intensity 0
private:
    void lateTick() override;
};

// A panel that the logic switches on early and whose animation brings it into view: its drawn
// content (and the buttons in it) shows only while the panel's animation controller is enabled.
class ShowWithAnimator final : public Component {
public:
    Handle<SpriteAnimator> animator;
    Handle<Entity> content;
private:
    void onCreate() override;
    void frameTick() override;
    void apply();
};

// Covers the screen while the run's ad service is showing an ad.
class AdCurtain final : public Component {
public:
    Handle<Entity> curtain;
private:
    void onCreate() override;
    void frameTick() override;
};

}  // namespace iw
