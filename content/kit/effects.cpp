#include "content/kit/effects.h"

#include <algorithm>
#include <string>

#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/visual.h"
#include "game/player/bomb.h"
#include "game/player/bomb_damage.h"
#include "game/presentation/camera_shake.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// An emitter with the settings every effect gives; the rest keep the emitter's defaults.
ParticleEmitter& particles(Entity& e, int burst, vec2 lifetime, vec2 speed, vec2 size, vec4 from, vec4 to) {
    ParticleEmitter& p = e.add<ParticleEmitter>();
    p.burst = burst;
    p.maxParticles = std::max(burst, 1);
    p.lifetime = lifetime;
    p.speed = speed;
    p.startSize = size.x;
    p.endSize = size.y;
    p.startColor = from;
    p.endColor = to;
    return p;
}

// Removes the effect's entity once its slowest particle has gone (an Effect without a Visual only
// keeps time).
void removeAfter(Entity& root, float seconds) { root.add<Effect>().lifetime = seconds; }

struct BlastLook {
    float reach;      // world units the fire's fastest sparks fly out
    int fire;         // fire particles
    float fireSize;   // world units across at birth
    int smoke;        // smoke puffs
    float smokeSize;  // world units across at the end of a puff
    float flashSize;  // world units across of the first flash
    float area;       // half width of the box the blast starts in
};

BlastLook blastLook(Blast size) {
    switch (size) {
        case Blast::Small: return {1.1f, 14, 0.22f, 5, 0.6f, 0.8f, 0.08f};
        case Blast::Large: return {1.8f, 26, 0.34f, 10, 1.0f, 1.6f, 0.35f};
        case Blast::Boss: return {2.6f, 44, 0.5f, 16, 1.5f, 2.8f, 0.8f};
    }
    return {};
}

}  // namespace

TemplateRef effect(const std::string& name, vec4 color, float size, float lifetime, float growth) {
    return makeTemplate(name, [=](Entity& root) {
        const vec4 faded(vec3(color), 0.0f);
        // The glow: a few large squares at odd turns read as one soft star that swells or shrinks.
        Entity& glow = child(root, "glow");
        particles(glow, 3, {0.8f * lifetime, lifetime}, {0.0f, 0.0f}, {size, size * growth}, color, faded);
        // The motes: small and quick, reaching about the rim of the glow as they fade.
        const float reach = 0.5f * size * std::max(growth, 1.0f) / lifetime;
        particles(root, 6, {0.6f * lifetime, lifetime}, {0.5f * reach, reach}, {size * 0.25f, 0.0f},
                  vec4(glm::mix(vec3(color), vec3(1.0f), 0.5f), color.w), faded);
        removeAfter(root, lifetime);
    });
}

TemplateRef explosion(const std::string& name, Blast size) {
    const BlastLook b = blastLook(size);
    return makeTemplate(name, [b](Entity& root) {
        // The flash: a few large pale squares at odd turns read as one bright star for a moment.
        Entity& flash = child(root, "flash");
        ParticleEmitter& white = particles(flash, 3, {0.07f, 0.12f}, {0.0f, 0.0f}, {b.flashSize, b.flashSize * 0.5f},
                                           {1.0f, 0.98f, 0.85f, 0.95f}, {1.0f, 0.8f, 0.4f, 0.0f});
        white.area = vec2(b.area * 0.3f);
        // The fire: fast and slowing, yellow cooling to a dark red.
        ParticleEmitter& fire = particles(root, b.fire, {0.25f, 0.6f}, {0.3f * b.reach, 2.6f * b.reach},
                                          {b.fireSize, b.fireSize * 0.25f}, {1.0f, 0.85f, 0.35f, 1.0f},
                                          {0.7f, 0.12f, 0.04f, 0.0f});
        fire.drag = 3.0f;
        fire.area = vec2(b.area);
        // The smoke: slow grey puffs that swell and hang on for about a second.
        Entity& smoke = child(root, "smoke");
        ParticleEmitter& puffs = particles(smoke, b.smoke, {0.7f, 1.1f}, {0.1f, 0.5f * b.reach},
                                           {b.smokeSize * 0.4f, b.smokeSize}, {0.32f, 0.3f, 0.3f, 0.55f},
                                           {0.18f, 0.17f, 0.17f, 0.0f});
        puffs.drag = 1.5f;
        puffs.area = vec2(b.area);
        removeAfter(root, 1.1f);
    });
}

TemplateRef hitSparks(const std::string& name) {
    return makeTemplate(name, [](Entity& root) {
        ParticleEmitter& sparks = particles(root, 7, {0.1f, 0.25f}, {2.0f, 5.0f}, {0.09f, 0.02f},
                                            {1.0f, 1.0f, 0.75f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.0f});
        sparks.drag = 5.0f;
        removeAfter(root, 0.25f);
    });
}

TemplateRef waterSplash(const std::string& name) {
    return makeTemplate(name, [](Entity& root) {
        // Droplets thrown up and falling back.
        ParticleEmitter& drops = particles(root, 9, {0.35f, 0.6f}, {1.5f, 3.4f}, {0.15f, 0.05f},
                                           {0.88f, 0.97f, 1.0f, 0.9f}, {0.6f, 0.8f, 1.0f, 0.0f});
        drops.direction = 90.0f;
        drops.spread = 70.0f;
        drops.gravity = {0.0f, -9.0f};
        drops.area = {0.25f, 0.05f};
        removeAfter(root, 0.6f);
    });
}

void engineExhaust(Entity& thrust) {
    ParticleEmitter& flame = particles(thrust, 0, {0.12f, 0.24f}, {2.0f, 3.5f}, {0.16f, 0.03f},
                                       {1.0f, 0.85f, 0.4f, 0.9f}, {1.0f, 0.3f, 0.1f, 0.0f});
    flame.rate = 45.0f;
    flame.maxParticles = 16;
    flame.direction = 90.0f;   // along the flame, away from the ship
    flame.spread = 25.0f;
}

void lastHeartSmoke(Entity& smoke) {
    ParticleEmitter& trail = particles(smoke, 2, {0.7f, 1.1f}, {0.6f, 1.2f}, {0.18f, 0.55f},
                                       {0.35f, 0.35f, 0.38f, 0.55f}, {0.2f, 0.2f, 0.22f, 0.0f});
    trail.rate = 14.0f;
    trail.maxParticles = 20;
    trail.direction = -90.0f;   // left behind as the ship flies on up the battlefield
    trail.spread = 40.0f;
    trail.drag = 0.5f;
}

void sandstormDust(Entity& storm, vec4 dust) {
    // Blown in along the gusts' lean: down the screen and a little to the left, from above the view.
    constexpr float kWind = -104.0f;
    Entity& grains = child(storm, "sandGrains", {1.5f, 6.0f, 0});
    ParticleEmitter& sand = particles(grains, 0, {1.3f, 1.8f}, {7.0f, 10.0f}, {0.07f, 0.04f},
                                      dust * vec4(1, 1, 1, 0.5f), dust * vec4(0.9f, 0.8f, 0.7f, 0.0f));
    sand.rate = 90.0f;
    sand.maxParticles = 180;
    sand.direction = kWind;
    sand.spread = 8.0f;
    sand.area = {4.5f, 0.3f};
    Entity& clouds = child(storm, "sandClouds", {1.5f, 6.5f, 0});
    ParticleEmitter& haze = particles(clouds, 0, {3.5f, 4.5f}, {2.5f, 3.5f}, {0.9f, 1.6f},
                                      dust * vec4(1, 1, 1, 0.1f), dust * vec4(0.8f, 0.7f, 0.6f, 0.0f));
    haze.rate = 5.0f;
    haze.maxParticles = 24;
    haze.direction = kWind;
    haze.spread = 12.0f;
    haze.area = {4.5f, 0.5f};
}

TemplateRef bombBlast(const Effects&) {
    return makeTemplate("bombBlast", [](Entity& root) {
        root.setTag("Bomb");
        Rigidbody2D& body = root.add<Rigidbody2D>();
        body.setBodyType(BodyType::Kinematic);
        root.add<CircleCollider2D>(1.6f, true);
        BombDamage& d = root.add<BombDamage>();
        d.speed = 7.0f;
        d.lifetime = 1.6f;
        d.damage = 20;
        d.bossDamage = 10;
        look(root, Visual::Shape::Circle, {1.0f, 0.6f, 0.15f, 0.45f}, vec2(3.2f), 25);
    });
}

CameraShake::Properties shake(float strength, float duration, float rotation) {
    CameraShake::Properties p;
    p.angle = 30.0f;
    p.strength = strength;
    p.speed = 6.0f;
    p.duration = duration;
    p.noisePercent = 0.4f;
    p.dampingPercent = 0.5f;
    p.rotationPercent = rotation;
    return p;
}

}  // namespace iw::kit
