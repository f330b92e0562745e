#include "platform/sprite_batch.h"

#include "engine/render/camera.h"
#include "platform/sprite_atlas.h"

namespace iw {

CanvasMapping CanvasMapping::of(const Camera& camera, glm::vec2 canvasSize) {
    CanvasMapping m;
    m.cameraPosition = camera.transform().position();
    m.inverseRotation = glm::inverse(camera.transform().rotation());
    m.halfExtents = camera.halfExtents();
    m.canvas = canvasSize;
    return m;
}

SpriteBatch::Flat SpriteBatch::flat() {
    SDL_Texture* page = open && openTexture ? openTexture : atlas.firstPage();
    std::vector<SDL_Vertex>& v = verticesFor(page);
    const glm::vec2 uv = atlas.whiteUv(page);
    return {v, SDL_FPoint{uv.x, uv.y}};
}

std::vector<SDL_Vertex>& SpriteBatch::verticesFor(SDL_Texture* texture) {
    if (open && openTexture == texture) return batches[used - 1].vertices;
    if (used == batches.size()) batches.emplace_back();
    Batch& b = batches[used++];
    b.texture = texture;
    b.vertices.clear();
    open = true;
    openTexture = texture;
    return b.vertices;
}

void SpriteBatch::flush(SDL_Renderer* renderer) {
    for (std::size_t i = 0; i < used; ++i) {
        Batch& b = batches[i];
        if (b.vertices.size() < 3) continue;
        SDL_RenderGeometry(renderer, b.texture, b.vertices.data(), int(b.vertices.size()), nullptr, 0);
        ++calls;
        triangleCount += (long long)(b.vertices.size() / 3);
        b.vertices.clear();
    }
    used = 0;
    open = false;
    openTexture = nullptr;
}

void SpriteBatch::quad(const AtlasRegion& region, const SDL_FPoint corners[4], SDL_Color color) {
    const SDL_FPoint uvs[4] = {{region.uvMin.x, region.uvMax.y},
                               {region.uvMax.x, region.uvMax.y},
                               {region.uvMax.x, region.uvMin.y},
                               {region.uvMin.x, region.uvMin.y}};
    quad(region.texture, corners, uvs, color);
}

void SpriteBatch::quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uvs[4], SDL_Color color) {
    std::vector<SDL_Vertex>& v = verticesFor(texture);
    // Two triangles, 0-1-2 and 0-2-3: the diagonal SDL's software renderer recognises as a rectangle.
    for (int i : {0, 1, 2, 0, 2, 3}) v.push_back(SDL_Vertex{corners[i], color, uvs[i]});
}

}  // namespace iw
