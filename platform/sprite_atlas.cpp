/*
 * Rasterises SVG sprites at the size they are drawn and packs them into texture pages. addFolder()
 * loads the SVG text, find() returns a sprite's region and notes when it needs more pixels, and
 * refresh() does the pending work, either placing the grown sprites or rebuilding everything. Two
 * flags carry that work between calls: `built` false means all pages are stale, and a sprite's
 * `wanted` means only that sprite must be drawn again. A rebuild destroys the old textures, so a
 * texture taken from a region earlier must not be used after it.
 */
#include "platform/sprite_atlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"

namespace iw {
namespace {

constexpr int kWhiteBlock = 4;   // the white texels sit in the top-left corner of every page
constexpr int kPad = 2;          // around each sprite: one texel of its own edge, one clear

// Lower-case ASCII letters, digits and underscores only; an empty part is refused.
bool idPart(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A sprite drawn a little bigger each frame (a growing ring) is rasterised again only at steps of
// about a fifth, not every frame.
float quantiseUp(float scale) {
    // Rounds up to the next quarter power of two, a factor of about 1.19 per step: 1.1 becomes
    // 1.189. The small subtraction keeps a scale already on a step from being pushed to the next
    // one by rounding. The scale must be above zero.
    return std::exp2(std::ceil(std::log2(scale) * 4.0f - 1e-4f) / 4.0f);
}

// A width of 0 means the SVG's own size; otherwise the height follows from the aspect ratio. The
// result is in the pages' pixel format, so place() can upload it directly, and the caller must
// free it. Null means failure, with the reason in IMG_GetError().
SDL_Surface* rasterise(const std::string& svg, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return out;
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, Log& log) : renderer(renderer), log(log) {
    SDL_RendererInfo info{};
    // Shared pages are square, so the smaller of the two limits counts.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxTexture = std::min(info.max_texture_width, info.max_texture_height);
    else
        maxTexture = 8192;   // the software renderer names no limit
}

// The renderer must still exist here, since destroying it would already have freed these textures.
SpriteAtlas::~SpriteAtlas() { clearPages(); }

// At most one dash is allowed, with a valid part on each side: "ship-roll_1" passes, while "a-b-c"
// fails because the second part still holds a dash.
bool SpriteAtlas::validId(std::string_view id) {
    const auto dash = id.find('-');
    if (dash == std::string_view::npos) return idPart(id);
    return idPart(id.substr(0, dash)) && idPart(id.substr(dash + 1));
}

int SpriteAtlas::addFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".svg") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the load order, and with it the packing,
    // repeatable.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const auto& file : files) {
        const std::string id = file.stem().string();
        if (!validId(id)) {
            log.warning("sprite file \"" + file.filename().string() + "\" skipped: its name is not a sprite id");
            continue;
        }
        // The first file with an id wins, so a folder added earlier takes precedence over later
        // ones.
        if (byId.contains(id)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto sprite = std::make_unique<Sprite>();
        sprite->id = id;
        sprite->svg = text.str();
        // Its own size, read by rasterising once at one pixel per SVG unit.
        if (SDL_Surface* s = rasterise(sprite->svg, 0)) {
            sprite->natural = {float(s->w), float(s->h)};
            SDL_FreeSurface(s);
        } else {
            // A broken sprite is still registered: failed() can list it, has() and find() treat it
            // as absent, and its id stays taken.
            sprite->broken = true;
            log.warning("sprite \"" + id + "\" did not rasterise: " + IMG_GetError());
        }
        byId.emplace(id, sprite.get());
        sprites.push_back(std::move(sprite));
        ++added;
    }
    built = false;
    return added;
}

void SpriteAtlas::setScale(float devicePerCanvasNow, float canvasPerWorldUnit) {
    if (devicePerCanvasNow <= 0.0f || canvasPerWorldUnit <= 0.0f) return;
    // An unchanged scale returns early, so repeated calls don't throw the pages away.
    if (devicePerCanvasNow == devicePerCanvas && canvasPerWorldUnit == canvasPerWorld) return;
    devicePerCanvas = devicePerCanvasNow;
    canvasPerWorld = canvasPerWorldUnit;
    built = false;
}

bool SpriteAtlas::has(std::string_view id) const {
    auto it = byId.find(id);
    return it != byId.end() && !it->second->broken;
}

// Null for an unknown or broken sprite, or one that has no texture. A request for more pixels is
// only recorded: this call still returns the present region, and the sharper copy appears after
// the next refresh().
const AtlasRegion* SpriteAtlas::find(std::string_view id, glm::vec2 canvasSize) {
    auto it = byId.find(id);
    if (it == byId.end() || it->second->broken) return nullptr;
    if (!built) refresh();
    Sprite& s = *it->second;
    if (!s.region.texture) return nullptr;
    // The more demanding side decides: a 100 x 50 sprite drawn at 200 x 150 needs max(2, 3) = 3
    // canvas units per SVG unit.
    const float needed = std::max(canvasSize.x / s.natural.x, canvasSize.y / s.natural.y);
    if (needed <= 0.0f) return &s.region;
    // Never larger than a texture can hold.
    const float cap =
        float(maxTexture - 2 * kPad - kWhiteBlock) / std::max(s.natural.x, s.natural.y) / devicePerCanvas;
    // The cap is in the same unit as `needed`: with a limit of 8192, a longest side of 100 and two
    // device pixels per canvas unit it is 8184 / 100 / 2 = 40.92.
    if (!s.drawn) {
        // Drawn for the first time: from its own size to the size it is drawn at, exactly, so a
        // sprite that keeps its size is copied pixel for pixel.
        s.drawn = true;
        const float exact = std::min(needed, cap);
        // The first fit may shrink the sprite as well as enlarge it; later calls only enlarge. The
        // tolerance of 0.1 percent ignores rounding noise.
        if (std::abs(exact - s.canvasPerSvg) > s.canvasPerSvg * 0.001f) {
            s.canvasPerSvg = exact;
            s.wanted = true;
        }
    } else if (needed > s.canvasPerSvg * 1.001f) {
        const float next = std::min(quantiseUp(needed), cap);
        // At the cap, `next` no longer exceeds the current scale, so an oversized sprite isn't
        // queued again with each call.
        if (next > s.canvasPerSvg * 1.001f) {
            s.canvasPerSvg = next;
            s.wanted = true;
        }
    }
    return &s.region;
}

void SpriteAtlas::refresh() {
    if (!built) {
        rebuild();
        return;
    }
    std::vector<Sprite*> wanted;
    for (auto& s : sprites)
        if (s->wanted) wanted.push_back(s.get());
    if (wanted.empty()) return;
    // Grown sprites go where there is room; once that would need a new shared page, everything is
    // packed afresh instead, so the space of the copies they leave behind comes back.
    for (Sprite* s : wanted) {
        const int sharedBefore = int(std::count_if(pages.begin(), pages.end(), [](const Page& p) { return p.shared; }));
        place(*s);
        const int sharedAfter = int(std::count_if(pages.begin(), pages.end(), [](const Page& p) { return p.shared; }));
        // The very first shared page is no sign of overflow, hence the second test. The rebuild
        // places the remaining wanted sprites too and clears their flags, so the loop must stop
        // here.
        if (sharedAfter > sharedBefore && sharedBefore > 0) {
            rebuild();
            return;
        }
        s->wanted = false;
    }
}

std::vector<std::string> SpriteAtlas::ids() const {
    std::vector<std::string> out;
    for (const auto& s : sprites) out.push_back(s->id);
    return out;
}

std::vector<std::string> SpriteAtlas::failed() const {
    std::vector<std::string> out;
    for (const auto& s : sprites)
        if (s->broken) out.push_back(s->id);
    return out;
}

// The centre of the white block, two texels in from the corner, where linear filtering reads only
// white. A texture that isn't one of the pages gives (0, 0).
glm::vec2 SpriteAtlas::whiteUv(SDL_Texture* page) const {
    for (const Page& p : pages)
        if (p.texture == page) return glm::vec2(kWhiteBlock * 0.5f) / glm::vec2(p.size);
    return glm::vec2(0.0f);
}

bool SpriteAtlas::ownsPage(SDL_Texture* texture) const {
    return std::any_of(pages.begin(), pages.end(), [&](const Page& p) { return p.texture == texture; });
}

// Makes sure there is a page to take white texels from even when no sprite was placed; that page
// is an eighth of the usual size each way.
SDL_Texture* SpriteAtlas::firstPage() {
    if (!built) refresh();
    if (pages.empty()) newPage(glm::ivec2(std::min(kPageSize, maxTexture) / 8), true);
    return pages.front().texture;
}

// The regions point into the destroyed textures, so they are emptied in the same step.
void SpriteAtlas::clearPages() {
    for (Page& p : pages) SDL_DestroyTexture(p.texture);
    pages.clear();
    for (auto& s : sprites) s->region = AtlasRegion{};
}

void SpriteAtlas::rebuild() {
    clearPages();
    built = true;
    ++rebuildCount;
    std::vector<Sprite*> order;
    for (auto& s : sprites) {
        if (s->broken) continue;
        // Only a sprite without a scale gets the default; others keep theirs, so the size find()
        // settled on survives a rebuild.
        if (s->canvasPerSvg <= 0.0f) s->canvasPerSvg = canvasPerWorld / kSvgUnitsPerWorldUnit;
        s->wanted = false;
        order.push_back(s.get());
    }
    // Tallest first: the shelves waste least.
    std::stable_sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) {
        return a->natural.y * a->canvasPerSvg > b->natural.y * b->canvasPerSvg;
    });
    for (Sprite* s : order) place(*s);
}

// The page is added even if its texture could not be created; packInto() refuses such a page and
// place() checks the texture before uploading.
SpriteAtlas::Page& SpriteAtlas::newPage(glm::ivec2 size, bool shared) {
    Page page;
    page.size = size;
    page.shared = shared;
    page.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (page.texture) {
        SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
        // A static texture starts undefined: clear it, then the white texels.
        std::vector<Uint32> clear(std::size_t(size.x) * std::size_t(size.y), 0u);
        SDL_UpdateTexture(page.texture, nullptr, clear.data(), size.x * 4);
        std::vector<Uint32> white(kWhiteBlock * kWhiteBlock, 0xffffffffu);
        const SDL_Rect corner{0, 0, kWhiteBlock, kWhiteBlock};
        SDL_UpdateTexture(page.texture, &corner, white.data(), kWhiteBlock * 4);
    }
    // The first shelf starts to the right of the white block and is at least as high, so neither
    // this shelf nor the next can cover it.
    page.shelfY = 0;
    page.shelfH = kWhiteBlock;
    page.cursorX = kWhiteBlock;
    pages.push_back(page);
    return pages.back();
}

// Fills shelves from left to right and stacks them downwards; a closed shelf is not reopened. On a
// page 1024 wide with the cursor at 1000 and a shelf 60 high at y 0, a 50 x 40 cell goes to (0,
// 60) and moves the cursor to 50.
bool SpriteAtlas::packInto(Page& page, glm::ivec2 size, glm::ivec2& at) {
    if (!page.shared || !page.texture) return false;
    if (page.cursorX + size.x > page.size.x) {   // the shelf is full: open the next one
        page.shelfY += page.shelfH;
        page.shelfH = 0;
        page.cursorX = 0;
    }
    if (size.x > page.size.x || page.shelfY + size.y > page.size.y) return false;
    at = {page.cursorX, page.shelfY};
    page.cursorX += size.x;
    page.shelfH = std::max(page.shelfH, size.y);
    return true;
}

void SpriteAtlas::place(Sprite& s) {
    const float devicePerSvg = s.canvasPerSvg * devicePerCanvas;
    // Rounded up so the image never has fewer pixels than the scale asks for: 100 SVG units at 1.5
    // canvas units each and two device pixels per canvas unit give 300.
    const int width = std::max(1, int(std::ceil(s.natural.x * devicePerSvg)));
    SDL_Surface* image = rasterise(s.svg, width);
    if (!image) {
        s.broken = true;
        log.warning("sprite \"" + s.id + "\" did not rasterise: " + IMG_GetError());
        return;
    }
    // The sprite with its own edge texels repeated round it, so filtering never reads a neighbour.
    const glm::ivec2 padded(image->w + 2 * kPad, image->h + 2 * kPad);
    SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, padded.x, padded.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!cell) {
        SDL_FreeSurface(image);
        return;
    }
    SDL_FillRect(cell, nullptr, 0);
    // Plain copying keeps the alpha values; blending would mix translucent edges with the copies
    // beneath.
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    // Eight copies, each shifted by one texel, leave a border of edge texels including the
    // corners. The true image goes on last and overwrites everything they put inside it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            SDL_Rect to{kPad + dx, kPad + dy, image->w, image->h};
            SDL_BlitSurface(image, nullptr, cell, &to);
        }
    SDL_Rect centre{kPad, kPad, image->w, image->h};
    SDL_BlitSurface(image, nullptr, cell, &centre);

    glm::ivec2 at(0);
    Page* page = nullptr;
    const int shared = std::min(kPageSize, maxTexture);
    // The white block is counted in, so a sprite that passes this test fits on a fresh shared
    // page.
    if (padded.x + kWhiteBlock <= shared && padded.y + kWhiteBlock <= shared) {
        for (Page& p : pages)
            if (packInto(p, padded, at)) {
                page = &p;
                break;
            }
        if (!page) {
            page = &newPage(glm::ivec2(shared), true);
            if (!packInto(*page, padded, at)) page = nullptr;
        }
    } else {
        // Too big to share: the sprite gets a page of its own size, to the right of the white
        // block, and packInto() will add nothing else to it.
        page = &newPage({padded.x + kWhiteBlock, std::max(padded.y, kWhiteBlock)}, false);
        at = {kWhiteBlock, 0};
    }
    // Without a texture the region stays as it was: empty after a rebuild, or still the older copy
    // when a sprite was growing.
    if (page && page->texture) {
        const SDL_Rect to{at.x, at.y, padded.x, padded.y};
        SDL_LockSurface(cell);
        SDL_UpdateTexture(page->texture, &to, cell->pixels, cell->pitch);
        SDL_UnlockSurface(cell);
        const glm::vec2 pageSize(page->size);
        s.region.texture = page->texture;
        // The region leaves the padding out: a 30 x 20 image whose cell is at (4, 0) covers texels
        // 6 to 36 across and 2 to 22 down.
        s.region.uvMin = glm::vec2(at + kPad) / pageSize;
        s.region.uvMax = glm::vec2(at + kPad + glm::ivec2(image->w, image->h)) / pageSize;
        s.region.pixels = {image->w, image->h};
    }
    SDL_FreeSurface(cell);
    SDL_FreeSurface(image);
}

}  // namespace iw
