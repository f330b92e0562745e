#pragma once
// The sprites of the window: every `<id>.svg` of the sprite folders, rasterised at the window's
// pixel scale and packed into atlas pages (textures). A sprite is rasterised at its own size (100
// SVG units a world unit) until it is drawn, then at the largest size it has been drawn at on
// screen: drawing it bigger than before asks for a sharper copy, made before the next frame. A new
// window scale (a resize, fullscreen) rasterises everything again.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace iw {

class Log;

// Where a sprite lies in the atlas: its page and texture coordinates (0..1, v down).
struct AtlasRegion {
    SDL_Texture* texture = nullptr;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::ivec2 pixels{0};   // the rasterised size in device pixels
};

class SpriteAtlas {
public:
    // SVG units per world unit: sprites are drawn in a viewBox of 100 per world unit.
    static constexpr float kSvgUnitsPerWorldUnit = 100.0f;
    // Side of a shared page; a sprite larger than that gets a page of its own.
    static constexpr int kPageSize = 2048;

    SpriteAtlas(SDL_Renderer* renderer, Log& log);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Whether a file stem is a sprite id: lowercase letters, digits and `_`, and for an animation
    // frame `<id>-<frame>` of the same letters.
    static bool validId(std::string_view id);

    // Reads the `<id>.svg` files of a folder (an id already read from an earlier folder is kept).
    // A missing folder adds nothing. Returns the number of sprites read.
    int addFolder(const std::filesystem::path& folder);

    // Device pixels per reference-canvas pixel (the window's letterbox scale) and canvas pixels per
    // world unit. A change rasterises every sprite again at the new scale.
    void setScale(float devicePerCanvas, float canvasPerWorldUnit);

    // Where the sprite is, or nullptr if it did not load (no file, or a file that did not rasterise).
    // `canvasSize` is the size it is drawn at now, in canvas pixels: bigger than its rasterised copy,
    // it is rasterised again at that size by the next `refresh()`.
    const AtlasRegion* find(std::string_view id, glm::vec2 canvasSize = glm::vec2(0.0f));
    bool has(std::string_view id) const;
    // Whether a file of that id was read (it may still have failed to rasterise).
    bool known(std::string_view id) const { return byId.contains(id); }
    // Rasterises again the sprites drawn bigger than their copies (call between frames).
    void refresh();

    // Every id read, in order, whether it rasterised or not.
    std::vector<std::string> ids() const;
    // The ids whose files did not rasterise.
    std::vector<std::string> failed() const;

    // Each page has a white texel for flat shapes: its texture coordinate on `page`.
    glm::vec2 whiteUv(SDL_Texture* page) const;
    SDL_Texture* firstPage();
    bool ownsPage(SDL_Texture* texture) const;
    int pageCount() const { return int(pages.size()); }
    // Times the whole atlas has been rasterised and packed (start-up, scale changes, repacks).
    int rebuilds() const { return rebuildCount; }

private:
    struct Sprite {
        std::string id;
        std::string svg;             // the file's text, kept to rasterise again
        glm::vec2 natural{0.0f};     // the SVG's own size, SVG units
        float canvasPerSvg = 0.0f;   // the largest drawn scale so far: canvas pixels per SVG unit
        bool drawn = false;          // drawn at a known size yet (until then: its own size)
        bool wanted = false;         // drawn bigger than its copy: rasterise again
        bool broken = false;         // did not rasterise
        AtlasRegion region;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0};
        int shelfY = 0, shelfH = 0, cursorX = 0;   // the open shelf of the shelf packer
        bool shared = true;                         // false: one oversized sprite of its own
    };

    void rebuild();
    void place(Sprite& sprite);
    bool packInto(Page& page, glm::ivec2 size, glm::ivec2& at);
    Page& newPage(glm::ivec2 size, bool shared);
    void clearPages();

    SDL_Renderer* renderer;
    Log& log;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::map<std::string, Sprite*, std::less<>> byId;
    std::vector<Page> pages;
    float devicePerCanvas = 1.0f;
    float canvasPerWorld = 192.0f;
    int maxTexture = 4096;
    int rebuildCount = 0;
    bool built = false;
};

}  // namespace iw
