/*
 * Builds a plain triangle list from particle emitters, without an index array. The world overload
 * runs the single-emitter one on each emitter found and works out its count from how far the array
 * grew, so vertices already in it are kept.
 */
#include "platform/particle_painter.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"

namespace iw {

namespace {

// Adding 0.5 rounds to nearest, since the conversion truncates: 0.5 gives 128.
Uint8 channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void paintParticles(const ParticleEmitter& emitter, const ParticleView& view, std::vector<SDL_Vertex>& out,
                    SDL_FPoint texel) {
    for (const ParticleEmitter::Particle& p : emitter.particles()) {
        const glm::vec4 c = emitter.colorOf(p);
        // Invisible particles add no vertices, so they are missing from the returned count too.
        if (c.w <= 0.0f) continue;
        const float half = 0.5f * emitter.sizeOf(p);
        if (half <= 0.0f) continue;
        const SDL_Color color{channel(c.x), channel(c.y), channel(c.z), channel(c.w)};
        const glm::vec2 at = view(emitter.worldPosition(p));
        // Two half-diagonals of the turned square, already on the target.
        const glm::vec2 a = view.along(half * p.spin), b = view.along(half * glm::vec2(-p.spin.y, p.spin.x));
        // The corners are the centre plus or minus a and b; both triangles share the edge q0 to
        // q2.
        const SDL_FPoint q0{at.x + a.x + b.x, at.y + a.y + b.y}, q1{at.x - a.x + b.x, at.y - a.y + b.y},
            q2{at.x - a.x - b.x, at.y - a.y - b.y}, q3{at.x + a.x - b.x, at.y + a.y - b.y};
        for (const SDL_FPoint& q : {q0, q1, q2, q0, q2, q3}) out.push_back(SDL_Vertex{q, color, texel});
    }
}

int paintParticles(const World& world, const ParticleView& view, std::vector<SDL_Vertex>& out, SDL_FPoint texel) {
    const std::size_t before = out.size();
    for (const ParticleEmitter* emitter : world.findObjects<ParticleEmitter>())
        paintParticles(*emitter, view, out, texel);
    return int((out.size() - before) / 6);
}

}  // namespace iw
