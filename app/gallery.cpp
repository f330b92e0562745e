// ironwing-gallery: every sprite of a sprite folder and every animation frame the window plays, on
// one labelled PNG sheet, so a reviewer sees the whole art at once. It draws with the window's own
// atlas and batches into a software renderer on a surface: no display needed.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "platform/desktop_app.h"
#include "platform/sprite_animations.h"
#include "platform/sprite_atlas.h"
#include "platform/sprite_batch.h"

namespace {

constexpr int kCell = 200;      // pixels a sprite may fill, square
constexpr int kLabel = 22;      // pixels of label under it
constexpr int kMargin = 12;
constexpr int kTitle = 40;

struct Entry {
    std::string id;
    bool animationFrame = false;   // named by the animation table, with no file of its own
};

void label(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int x, int y, SDL_Color color) {
    if (!font) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    const SDL_Rect to{x, y, s->w, s->h};
    SDL_RenderCopy(renderer, t, nullptr, &to);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string folder = iw::defaultSpriteFolder();
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    int columns = 8;
    CLI::App cli{"Draws every sprite and animation frame on one labelled PNG sheet."};
    cli.add_option("out", out, "The PNG file to write")->required();
    cli.add_option("--sprites", folder, "The sprite folder")->capture_default_str();
    cli.add_option("--font", fontPath, "The labels' font")->capture_default_str();
    cli.add_option("--columns", columns, "Sprites a row")->check(CLI::Range(1, 64))->capture_default_str();
    CLI11_PARSE(cli, argc, argv);

    iw::Log log;
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "ironwing-gallery: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }

    // Read once on a scratch renderer to learn the ids; the sheet's size follows from them.
    std::vector<Entry> entries;
    {
        SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(scratch);
        iw::SpriteAtlas probe(r, log);
        probe.addFolder(folder);
        std::set<std::string> seen;
        for (const std::string& id : probe.ids()) {
            entries.push_back({id, false});
            seen.insert(id);
        }
        for (const iw::SpriteAnimation& a : iw::spriteAnimations())
            for (const std::string& f : a.frames)
                if (seen.insert(f).second) entries.push_back({f, true});
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(scratch);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });

    const int rows = std::max(1, (int(entries.size()) + columns - 1) / columns);
    const int width = kMargin + columns * (kCell + kMargin);
    const int height = kTitle + kMargin + rows * (kCell + kLabel + kMargin);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = sheet ? SDL_CreateSoftwareRenderer(sheet) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "ironwing-gallery: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 13);
    TTF_Font* titleFont = TTF_OpenFont(fontPath.c_str(), 20);
    if (!font) std::fprintf(stderr, "ironwing-gallery: no font at %s: the sheet has no labels\n", fontPath.c_str());

    {
        // One device pixel a canvas pixel, and a world unit as 100 SVG units: each sprite first at
        // its own size, then drawn to fit its cell, which the atlas rasterises exactly.
        iw::SpriteAtlas atlas(renderer, log);
        atlas.addFolder(folder);
        atlas.setScale(1.0f, iw::SpriteAtlas::kSvgUnitsPerWorldUnit);
        auto fit = [&](const iw::AtlasRegion& r) {
            const float k = std::min(float(kCell) / float(r.pixels.x), float(kCell) / float(r.pixels.y));
            return glm::vec2(r.pixels) * k;
        };
        for (const Entry& e : entries)
            if (const iw::AtlasRegion* r = atlas.find(e.id)) atlas.find(e.id, fit(*r));
        atlas.refresh();

        SDL_SetRenderDrawColor(renderer, 24, 26, 32, 255);
        SDL_RenderClear(renderer);
        label(renderer, titleFont,
              "ironwing sprites: " + std::to_string(atlas.ids().size()) + " files in " + folder, kMargin, 8,
              {230, 230, 230, 255});
        iw::SpriteBatch batch(atlas);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int x = kMargin + int(i % std::size_t(columns)) * (kCell + kMargin);
            const int y = kTitle + kMargin + int(i / std::size_t(columns)) * (kCell + kLabel + kMargin);
            // A checkerboard shows what is transparent.
            for (int cy = 0; cy < kCell; cy += 20)
                for (int cx = 0; cx < kCell; cx += 20) {
                    const Uint8 g = ((cx + cy) / 20) % 2 ? 70 : 52;
                    SDL_SetRenderDrawColor(renderer, g, g, g + 6, 255);
                    const SDL_Rect square{x + cx, y + cy, 20, 20};
                    SDL_RenderFillRect(renderer, &square);
                }
            const Entry& e = entries[i];
            const iw::AtlasRegion* r = atlas.find(e.id);
            std::string text = e.id;
            SDL_Color ink{220, 220, 220, 255};
            if (r) {
                const glm::vec2 size = fit(*r);
                const float l = float(x) + (float(kCell) - size.x) * 0.5f, t = float(y) + (float(kCell) - size.y) * 0.5f;
                const SDL_FPoint corners[4] = {{l, t + size.y}, {l + size.x, t + size.y}, {l + size.x, t}, {l, t}};
                batch.quad(*r, corners, SDL_Color{255, 255, 255, 255});
                batch.flush(renderer);
            } else {
                // A frame the window plays with no file (it draws the base sprite instead), or a
                // file that did not rasterise.
                SDL_SetRenderDrawColor(renderer, 220, 60, 60, 255);
                SDL_RenderDrawLine(renderer, x, y, x + kCell - 1, y + kCell - 1);
                SDL_RenderDrawLine(renderer, x + kCell - 1, y, x, y + kCell - 1);
                text += atlas.known(e.id) ? " (broken)" : " (no file)";
                ink = {255, 120, 120, 255};
            }
            label(renderer, font, text, x, y + kCell + 3, ink);
        }
        SDL_RenderPresent(renderer);
    }
    const bool saved = IMG_SavePNG(sheet, out.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "ironwing-gallery: could not write %s: %s\n", out.c_str(), IMG_GetError());
    if (saved)
        std::printf("ironwing-gallery: %zu sprites and frames on %s (%dx%d)\n", entries.size(), out.c_str(), width,
                    height);
    if (font) TTF_CloseFont(font);
    if (titleFont) TTF_CloseFont(titleFont);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    TTF_Quit();
    SDL_Quit();
    return saved ? 0 : 1;
}
