#pragma once
// Short-lived effects (explosions, sparks, glows), the bomb's blast and camera-shake settings.

#include <string>

#include "engine/core/template.h"
#include "game/presentation/camera_shake.h"

namespace iw::kit {

// A flash of particles `size` across in `color`: a glow that swells (or shrinks) to `growth` times
// its size as it fades over `lifetime` seconds, and a few motes thrown out to the glow's rim; the
// entity removes itself after `lifetime`.
TemplateRef effect(const std::string& name, glm::vec4 color, float size, float lifetime, float growth);

// How big a blast is: a small enemy's, a large enemy's (gunships, battleships, big asteroids) or a
// boss's (and the ship's own).
enum class Blast { Small, Large, Boss };

// An explosion of particles: a short flash, a burst of fire and smoke that lingers about a second;
// it removes itself once the last of it has faded.
TemplateRef explosion(const std::string& name, Blast size);
// Sparks that spray from a hit.
TemplateRef hitSparks(const std::string& name);
// Water thrown up where a hull breaks the surface.
TemplateRef waterSplash(const std::string& name);

// The ship's exhaust, streaming back from `thrust` (whose local +y points away from the ship).
void engineExhaust(Entity& thrust);
// Smoke trailing from the ship while it is down to its last heart (`smoke` is shown only then).
void lastHeartSmoke(Entity& smoke);
// Grains and clouds of sand blown across the whole view, under `storm`, from its upper right.
void sandstormDust(Entity& storm, glm::vec4 dust);

// The effects a mission shares. Templates built from it capture it by reference: keep it alive
// (a shared_ptr held by the scene, see `keepAlive`) as long as the scene.
struct Effects {
    TemplateRef explosion = kit::explosion("explosion", Blast::Small);
    TemplateRef largeExplosion = kit::explosion("largeExplosion", Blast::Large);
    TemplateRef bigExplosion = kit::explosion("bigExplosion", Blast::Boss);
    TemplateRef spark = hitSparks("spark");
    TemplateRef muzzle = effect("muzzle", {1.0f, 0.95f, 0.7f, 0.8f}, 0.2f, 0.08f, 1.5f);
    TemplateRef hit = effect("hitEffect", {1.0f, 0.2f, 0.2f, 0.8f}, 1.0f, 0.35f, 1.8f);
    TemplateRef respawn = effect("respawnEffect", {0.5f, 0.9f, 1.0f, 0.6f}, 1.2f, 0.6f, 0.3f);
    TemplateRef sparkle = effect("sparkle", {1.0f, 1.0f, 1.0f, 0.8f}, 0.5f, 0.3f, 2.0f);
};

// The player's bomb: a widening blast that hurts enemies and bosses.
TemplateRef bombBlast(const Effects& fx);

CameraShake::Properties shake(float strength, float duration, float rotation);

}  // namespace iw::kit
