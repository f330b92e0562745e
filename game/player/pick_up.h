#pragma once
// What the four pick-ups share: when the ship touches one, it plays its sound, applies its effect
// to the ship, leaves its sparkle where it was and removes itself. Anything else touching it is ignored.

#include <string>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;

class PickUp : public Component {
protected:
    explicit PickUp(std::string sound) : sound(std::move(sound)) {}

    void onCreate() override;
    // The kind's effect on the ship entity that touched it.
    virtual void Apply(Entity& ship) = 0;
    // The kind's sparkle template.
    virtual const TemplateRef& Particle() const = 0;

private:
    void onContact(Entity& other) override;

    std::string sound;                 // name played through the scene's AudioManager
    Handle<AudioManager> audioManager;  // found on the entity tagged "SceneManager"
};

}  // namespace iw
