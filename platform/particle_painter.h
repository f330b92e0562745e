#pragma once
// Turns the engine's particle emitters into triangles for SDL_RenderGeometry: each live particle
// becomes a small turned square (two triangles) in its colour for its age. The caller owns the
// vertex array and draws it in one call.

#include <SDL.h>

#include <vector>

#include <glm/glm.hpp>

namespace iw {

class ParticleEmitter;
class World;

// Where world points land on the render target: the orthographic camera's map, which is affine.
struct ParticleView {
    glm::vec2 origin{0.0f};      // where world (0, 0) lands
    glm::vec2 perX{1.0f, 0.0f};  // what one world unit along +x moves on the target
    glm::vec2 perY{0.0f, 1.0f};  // what one world unit along +y moves on the target

    glm::vec2 operator()(glm::vec2 world) const { return origin + world.x * perX + world.y * perY; }
    glm::vec2 along(glm::vec2 offset) const { return offset.x * perX + offset.y * perY; }
};

// Appends the particles of one emitter. Every vertex takes the uv `texel`: a white texel of the
// texture the batch is drawn with, or anything for an untextured batch.
void paintParticles(const ParticleEmitter& emitter, const ParticleView& view, std::vector<SDL_Vertex>& out,
                    SDL_FPoint texel = {0.0f, 0.0f});
// Appends the particles of every live emitter of the world, in creation order; the number of
// particles appended.
int paintParticles(const World& world, const ParticleView& view, std::vector<SDL_Vertex>& out,
                   SDL_FPoint texel = {0.0f, 0.0f});

}  // namespace iw
