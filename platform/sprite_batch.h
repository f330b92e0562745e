#pragma once
// Textured triangles for one frame, gathered into batches: consecutive triangles on one atlas page
// go out in a single SDL_RenderGeometry call. Flat shapes are triangles through the page's white
// texel, so they share the batch of the sprites around them. On SDL's software renderer a batch's
// upright quads go out as rectangle copies instead, which it draws several times faster.
//
// Other painters (the particles) append to it too: `flat()` gives the vertex list of the open batch
// and the white texel's uv on its page; append whole triangles (three vertices each) in renderer
// logical coordinates (reference-canvas pixels, origin top left, y down), which `CanvasMapping`
// gives for world points.

#include <SDL.h>

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace iw {

struct AtlasRegion;
class Camera;
class SpriteAtlas;

// World points to renderer logical coordinates through a camera, as Camera::worldToScreen with the
// y axis turned down; worked out once a frame, so thousands of points cost little.
struct CanvasMapping {
    glm::vec3 cameraPosition{0.0f};
    glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 halfExtents{1.0f};
    glm::vec2 canvas{1.0f};

    static CanvasMapping of(const Camera& camera, glm::vec2 canvasSize);
    SDL_FPoint operator()(glm::vec3 world) const {
        const glm::vec3 local = inverseRotation * (world - cameraPosition);
        const float vx = halfExtents.x != 0.0f ? local.x / halfExtents.x : 0.0f;
        const float vy = halfExtents.y != 0.0f ? local.y / halfExtents.y : 0.0f;
        return SDL_FPoint{(0.5f + 0.5f * vx) * canvas.x, (0.5f - 0.5f * vy) * canvas.y};
    }
    // World units to canvas pixels along the view's height.
    float pixelsPerUnit() const { return halfExtents.y != 0.0f ? canvas.y * 0.5f / halfExtents.y : 0.0f; }
};

class SpriteBatch {
public:
    explicit SpriteBatch(SpriteAtlas& atlas) : atlas(atlas) {}

    // The open batch's vertices with the uv of its page's white texel.
    struct Flat {
        std::vector<SDL_Vertex>& vertices;
        SDL_FPoint uv;
    };

    // The batch drawn with `texture`: the open one if it uses the same texture, else a new one.
    std::vector<SDL_Vertex>& verticesFor(SDL_Texture* texture);
    // Where flat triangles go: the open batch (every atlas page has a white texel), or a new one on
    // the first page when none is open or the open one is not on an atlas page. Valid until the next
    // call that may open a batch.
    Flat flat();

    // Draws every batch in order and empties the list.
    void flush(SDL_Renderer* renderer);

    // Draw calls and triangles sent by the flushes since the last reset.
    int drawCalls() const { return calls; }
    long long triangles() const { return triangleCount; }
    void resetCounts() { calls = 0; triangleCount = 0; }

    // Every batch as one SDL_RenderGeometry call even on SDL's software renderer, which otherwise
    // gets the upright quads as rectangle copies (measured side by side in bench/draw_bench).
    bool geometryOnly = false;

    // A sprite's region over the quad `corners` (canvas points, origin top left: bottom left,
    // bottom right, top right, top left of the sprite) with a colour modulation.
    void quad(const AtlasRegion& region, const SDL_FPoint corners[4], SDL_Color color);
    // The same with explicit texture coordinates per corner.
    void quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uvs[4], SDL_Color color);

private:
    SpriteAtlas& atlas;
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
    };
    void replayOnSoftware(SDL_Renderer* renderer, const Batch& batch);
    std::vector<Batch> batches;   // kept between frames so their storage is reused
    std::size_t used = 0;         // batches in use this frame
    bool open = false;
    SDL_Texture* openTexture = nullptr;
    int calls = 0;
    long long triangleCount = 0;
};

}  // namespace iw
