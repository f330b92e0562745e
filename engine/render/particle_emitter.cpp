#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace iw {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Spreads nearby seeds (creation orders 1, 2, 3 ...) far apart; never gives 0, which xorshift keeps.
std::uint32_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    x ^= x >> 31;
    const auto folded = std::uint32_t(x ^ (x >> 32));
    return folded ? folded : 0x6d2b79f5u;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float ParticleEmitter::unit() {
    // xorshift32: cheap and plenty for looks; the top 24 bits make an even float in 0 .. 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state >> 8) * (1.0f / 16777215.0f);
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    return lerp(startSize, endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

glm::vec4 ParticleEmitter::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startColor + (endColor - startColor) * t;
}

glm::vec2 ParticleEmitter::worldPosition(const Particle& p) const {
    if (space == Space::World) return p.position;
    return glm::vec2(transform().transformPoint(glm::vec3(p.position, 0.0f)));
}

void ParticleEmitter::onCreate() {
    state = mix(seed ? std::uint64_t(seed) : entity().serial());
    live.reserve(std::size_t(std::max(maxParticles, 0)));
}

// Each showing starts afresh: a smoke switched off and on again does not bring back old puffs.
void ParticleEmitter::onEnable() {
    live.clear();
    owed = 0.0f;
    onFor = 0.0f;
    emit(burst);
}

void ParticleEmitter::emit(int count) {
    if (live.capacity() < std::size_t(std::max(maxParticles, 0))) live.reserve(std::size_t(maxParticles));
    for (int i = 0; i < count && int(live.size()) < maxParticles; ++i) birth();
}

void ParticleEmitter::birth() {
    const glm::vec2 offset(between(-area.x, area.x), between(-area.y, area.y));
    const float angle = (direction + between(-0.5f, 0.5f) * spread) * kDegrees;
    const glm::vec2 velocity = between(speed.x, speed.y) * glm::vec2(std::cos(angle), std::sin(angle));
    const float turn = between(0.0f, 90.0f) * kDegrees;   // a square looks the same every quarter turn
    Particle p{offset, velocity, {std::cos(turn), std::sin(turn)}, 0.0f,
               std::max(between(lifetime.x, lifetime.y), 1e-3f)};
    if (space == Space::World) {
        const glm::quat turnOfEntity = transform().rotation();
        p.position = glm::vec2(transform().transformPoint(glm::vec3(offset, 0.0f)));
        p.velocity = glm::vec2(turnOfEntity * glm::vec3(velocity, 0.0f));
    }
    live.push_back(p);
}

void ParticleEmitter::lateTick() {
    const float dt = deltaTime();
    if (dt > 0.0f && !live.empty()) {
        const float keep = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
        // Gravity is given in world axes; a local emitter feels it turned into its own.
        glm::vec2 pull = gravity;
        if (space == Space::Local && gravity != glm::vec2(0.0f))
            pull = glm::vec2(glm::inverse(transform().rotation()) * glm::vec3(gravity, 0.0f));
        for (std::size_t i = 0; i < live.size();) {
            Particle& p = live[i];
            p.age += dt;
            if (p.age >= p.lifetime) {
                p = live.back();   // order does not matter; the array stays packed
                live.pop_back();
                continue;
            }
            p.velocity = (p.velocity + pull * dt) * keep;
            p.position += p.velocity * dt;
            ++i;
        }
    }
    onFor += dt;
    if (!emitting || rate <= 0.0f || (duration > 0.0f && onFor > duration)) return;
    owed += rate * dt;
    const int due = int(owed);
    owed -= float(due);
    emit(due);
}

}  // namespace iw
