#include "platform/sprite_batch.h"

#include <algorithm>
#include <cmath>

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
    // A batch on a texture of a painter's own has no white texel: flat triangles start another.
    SDL_Texture* page = open && openTexture && atlas.ownsPage(openTexture) ? openTexture : atlas.firstPage();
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

namespace {

bool same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether triangles a-b-c and a-c-d (starting at `t`) are one upright rectangle of one colour,
// its texture upright too: the corners a and c opposite, b and d sharing their x and y.
bool uprightQuad(const SDL_Vertex* v) {
    const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
    if (!same(v[0], v[3]) || !same(v[2], v[4])) return false;
    if (!sameColor(a.color, b.color) || !sameColor(a.color, c.color) || !sameColor(a.color, d.color)) return false;
    auto axis = [](SDL_FPoint p, SDL_FPoint q, SDL_FPoint r, SDL_FPoint s) {
        // p-q-r-s round the rectangle, either way round.
        return (p.x == q.x && q.y == r.y && r.x == s.x && s.y == p.y) ||
               (p.y == q.y && q.x == r.x && r.y == s.y && s.x == p.x);
    };
    auto flat = [](SDL_FPoint p, SDL_FPoint q, SDL_FPoint r, SDL_FPoint s) {
        return p.x == q.x && q.x == r.x && r.x == s.x && p.y == q.y && q.y == r.y && r.y == s.y;
    };
    if (!axis(a.position, b.position, c.position, d.position)) return false;
    if (flat(a.tex_coord, b.tex_coord, c.tex_coord, d.tex_coord)) return true;
    if (!axis(a.tex_coord, b.tex_coord, c.tex_coord, d.tex_coord)) return false;
    // The texture turns with the corners only if it is not turned against them.
    return (a.position.x == b.position.x) == (a.tex_coord.x == b.tex_coord.x);
}

}  // namespace

void SpriteBatch::flush(SDL_Renderer* renderer) {
    bool software = false;
    if (!geometryOnly) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    for (std::size_t i = 0; i < used; ++i) {
        Batch& b = batches[i];
        if (b.vertices.size() >= 3) {
            ++calls;
            triangleCount += (long long)(b.vertices.size() / 3);
            if (software)
                replayOnSoftware(renderer, b);
            else
                SDL_RenderGeometry(renderer, b.texture, b.vertices.data(), int(b.vertices.size()), nullptr, 0);
        }
        b.vertices.clear();
    }
    used = 0;
    open = false;
    openTexture = nullptr;
}

// SDL's software renderer fills triangles pixel by pixel through its generic blender, about six
// times slower than it copies a rectangle: there a batch goes out as rectangle copies and fills for
// its upright quads, in order, and as geometry for the rest (turned sprites, round shapes).
void SpriteBatch::replayOnSoftware(SDL_Renderer* renderer, const Batch& b) {
    const std::vector<SDL_Vertex>& v = b.vertices;
    int tw = 1, th = 1;
    if (b.texture) SDL_QueryTexture(b.texture, nullptr, nullptr, &tw, &th);
    std::size_t pending = 0, t = 0;   // triangles from `pending` on wait to go out as geometry
    auto sendPending = [&] {
        if (t > pending) SDL_RenderGeometry(renderer, b.texture, v.data() + pending, int(t - pending), nullptr, 0);
    };
    Uint8 drawColor[4] = {0, 0, 0, 0};
    SDL_GetRenderDrawColor(renderer, &drawColor[0], &drawColor[1], &drawColor[2], &drawColor[3]);
    while (t + 2 < v.size()) {
        if (t + 5 < v.size() && uprightQuad(&v[t])) {
            sendPending();
            const SDL_Vertex &a = v[t], &c = v[t + 2];
            const SDL_FRect to{std::min(a.position.x, c.position.x), std::min(a.position.y, c.position.y),
                               std::abs(c.position.x - a.position.x), std::abs(c.position.y - a.position.y)};
            const SDL_Color col = a.color;
            if (a.tex_coord.x == c.tex_coord.x && a.tex_coord.y == c.tex_coord.y) {
                SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
                SDL_RenderFillRectF(renderer, &to);
            } else {
                // Texels of the corner at the rectangle's top left and of the one opposite.
                const bool aLeft = a.position.x <= c.position.x, aTop = a.position.y <= c.position.y;
                const float u0 = aLeft ? a.tex_coord.x : c.tex_coord.x, u1 = aLeft ? c.tex_coord.x : a.tex_coord.x;
                const float v0 = aTop ? a.tex_coord.y : c.tex_coord.y, v1 = aTop ? c.tex_coord.y : a.tex_coord.y;
                int flip = SDL_FLIP_NONE;
                if (u1 < u0) flip |= SDL_FLIP_HORIZONTAL;
                if (v1 < v0) flip |= SDL_FLIP_VERTICAL;
                const SDL_Rect from{int(std::lround(std::min(u0, u1) * float(tw))), int(std::lround(std::min(v0, v1) * float(th))),
                                    int(std::lround(std::abs(u1 - u0) * float(tw))),
                                    int(std::lround(std::abs(v1 - v0) * float(th)))};
                SDL_SetTextureColorMod(b.texture, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(b.texture, col.a);
                if (flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(renderer, b.texture, &from, &to);
                else
                    SDL_RenderCopyExF(renderer, b.texture, &from, &to, 0.0, nullptr, SDL_RendererFlip(flip));
            }
            t += 6;
            pending = t;
        } else {
            t += 3;
        }
    }
    t = v.size() - v.size() % 3;
    sendPending();
    if (b.texture) {
        SDL_SetTextureColorMod(b.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(b.texture, 255);
    }
    SDL_SetRenderDrawColor(renderer, drawColor[0], drawColor[1], drawColor[2], drawColor[3]);
}

void SpriteBatch::quad(const AtlasRegion& region, const SDL_FPoint corners[4], SDL_Color color) {
    const SDL_FPoint uvs[4] = {{region.uvMin.x, region.uvMax.y},
                               {region.uvMax.x, region.uvMax.y},
                               {region.uvMax.x, region.uvMin.y},
                               {region.uvMin.x, region.uvMin.y}};
    quad(region.texture, corners, uvs, color);
}

void SpriteBatch::quad(SDL_Texture* texture, const SDL_FPoint given[4], const SDL_FPoint uvs[4], SDL_Color color) {
    // A quad turned by 0 or 180 degrees, or banked about its up axis, is upright but for float
    // noise: made exactly upright, it can go out as a rectangle.
    SDL_FPoint corners[4] = {given[0], given[1], given[2], given[3]};
    constexpr float kNoise = 0.01f;   // canvas pixels
    auto near = [](float a, float b) { return std::abs(a - b) < kNoise; };
    if (near(corners[0].y, corners[1].y) && near(corners[1].x, corners[2].x) && near(corners[2].y, corners[3].y) &&
        near(corners[3].x, corners[0].x)) {
        corners[1].y = corners[0].y;
        corners[2].x = corners[1].x;
        corners[3].y = corners[2].y;
        corners[3].x = corners[0].x;
    }
    std::vector<SDL_Vertex>& v = verticesFor(texture);
    // Two triangles, 0-1-2 and 0-2-3: the diagonal SDL's software renderer recognises as a rectangle.
    for (int i : {0, 1, 2, 0, 2, 3}) v.push_back(SDL_Vertex{corners[i], color, uvs[i]});
}

}  // namespace iw
