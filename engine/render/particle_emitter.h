#pragma once
// A particle emitter as render data: it births, moves and ages its particles each frame (in the late
// tick, in scaled time) and the front end draws them. Its draws come from a generator of its own,
// never the world's, so a run plays the same with or without particles. The burst is born when the
// emitter comes on, so give its settings inside a build (templates and scene builders do).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class ParticleEmitter final : public Component {
public:
    enum class Space {
        World,  // particles stay where they were born when the entity moves (smoke, exhaust)
        Local,  // particles ride with the entity
    };

    struct Particle {
        glm::vec2 position;   // world units, in the emitter's space
        glm::vec2 velocity;   // world units per second, in the emitter's space
        glm::vec2 spin;       // the quad's turn as a unit vector (cos, sin), fixed at birth
        float age;            // seconds lived
        float lifetime;       // seconds it lives
    };

    int burst = 0;                      // particles born at once each time the emitter comes on
    float rate = 0.0f;                  // particles born per second while `emitting`
    float duration = 0.0f;              // seconds the rate runs after the emitter comes on; 0 = no end
    bool emitting = true;               // the rate runs (the burst does not need it)
    glm::vec2 lifetime{0.5f, 1.0f};     // seconds, least and most
    glm::vec2 speed{1.0f, 2.0f};        // world units per second at birth, least and most
    float direction = 90.0f;            // degrees from the entity's local +x, counter-clockwise (90 = +y)
    float spread = 360.0f;              // degrees: the whole width of the cone around `direction`
    glm::vec2 area{0.0f};               // half width and height of the box, about the entity, where particles are born
    glm::vec2 gravity{0.0f};            // world units per second squared, in world axes
    float drag = 0.0f;                  // per second: the share of speed lost each second (0 = none)
    float startSize = 0.2f;             // world units across at birth
    float endSize = 0.0f;               // world units across at the end of life
    glm::vec4 startColor{1.0f};         // RGBA at birth
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // RGBA at the end of life
    Space space = Space::World;
    int maxParticles = 64;              // most particles alive at once; births beyond it are dropped
    std::uint32_t seed = 0;             // the generator's seed; 0 = taken from the entity's creation order

    // Live particles, in no particular order.
    const std::vector<Particle>& particles() const { return live; }
    int particleCount() const { return int(live.size()); }
    // A particle's size and colour for its age.
    float sizeOf(const Particle& p) const;
    glm::vec4 colorOf(const Particle& p) const;
    // Where a particle is in the world (a local one follows the entity).
    glm::vec2 worldPosition(const Particle& p) const;

    // Births `count` particles now (up to the cap).
    void emit(int count);
    // Drops every particle.
    void clear() { live.clear(); }

private:
    void onCreate() override;
    void onEnable() override;
    void lateTick() override;

    void birth();
    // The emitter's own draws: uniform in 0 .. 1 and in a .. b.
    float unit();
    float between(float a, float b) { return a + (b - a) * unit(); }

    std::vector<Particle> live;
    float owed = 0.0f;       // part-particles the rate has built up
    float onFor = 0.0f;      // seconds since the emitter came on
    std::uint32_t state = 0;
};

}  // namespace iw
