// The sprite atlas on a software renderer drawing into a surface (no display needed): every sprite
// file the game ships rasterises and shows, a file that is no SVG is reported once and left out,
// sprites drawn bigger or at a new window scale are rasterised again, and an oversized sprite gets
// a page of its own.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/log/log.h"
#include "platform/desktop_app.h"
#include "platform/sprite_atlas.h"
#include "platform/sprite_batch.h"

namespace iw {
namespace {

const std::filesystem::path kTestSprites = std::filesystem::path(IRONWING_TEST_DATA) / "sprites";
const std::filesystem::path kBrokenSprites = std::filesystem::path(IRONWING_TEST_DATA) / "broken_sprites";

// A software renderer on a 256x256 surface, cleared to black.
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Log log;
    Canvas() { log.setEcho(false); }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Draws a region over the whole surface and counts the pixels it covered.
    int drawnPixels(const AtlasRegion& region) {
        // A mid-grey ground, so dark translucent art (shadows, haze) still shows as drawn.
        SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
        SDL_RenderClear(renderer);
        SDL_RenderFlush(renderer);
        const Uint32 ground = static_cast<const Uint32*>(surface->pixels)[0] & 0x00ffffffu;
        const SDL_FRect uv{region.uvMin.x, region.uvMin.y, region.uvMax.x - region.uvMin.x,
                           region.uvMax.y - region.uvMin.y};
        int tw = 0, th = 0;
        SDL_QueryTexture(region.texture, nullptr, nullptr, &tw, &th);
        const SDL_Rect from{int(uv.x * float(tw)), int(uv.y * float(th)), int(uv.w * float(tw)), int(uv.h * float(th))};
        SDL_RenderCopy(renderer, region.texture, &from, nullptr);
        SDL_RenderFlush(renderer);
        int n = 0;
        const auto* px = static_cast<const Uint32*>(surface->pixels);
        for (int i = 0; i < surface->w * surface->h; ++i) n += (px[i] & 0x00ffffffu) != ground ? 1 : 0;
        return n;
    }
};

std::vector<std::filesystem::path> shippedSprites() {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : {std::filesystem::path(defaultSpriteFolder()), kTestSprites}) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().extension() == ".svg") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class EverySpriteFile : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(EverySpriteFile, HasASpriteIdAndRasterisesIntoTheAtlas) {
    const std::filesystem::path file = GetParam();
    const std::string id = file.stem().string();
    EXPECT_TRUE(SpriteAtlas::validId(id)) << file;
    Canvas canvas;
    SpriteAtlas atlas(canvas.renderer, canvas.log);
    // One folder holding this file alone, so nothing else is read.
    const auto folder = std::filesystem::temp_directory_path() / ("iw-sprite-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(file, folder / file.filename(), std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(atlas.addFolder(folder), 1);
    std::filesystem::remove_all(folder);
    atlas.setScale(0.5f, 192.0f);   // the default window
    const AtlasRegion* region = atlas.find(id);
    ASSERT_NE(region, nullptr) << canvas.log.lines().back().text;
    EXPECT_GT(region->pixels.x, 0);
    EXPECT_GT(region->pixels.y, 0);
    EXPECT_GT(canvas.drawnPixels(*region), 256 * 256 / 50) << "draws next to nothing";
    EXPECT_EQ(canvas.log.count(LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EverySpriteFile, ::testing::ValuesIn(shippedSprites()),
                         [](const auto& info) {
                             // assets/sprites and tests/data/sprites share a folder name and some ids.
                             std::string name = info.param.parent_path().parent_path().filename().string() + "_" +
                                                info.param.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(SpriteAtlas, SpriteIdsAreLowercaseStemsWithAnOptionalFrame) {
    for (const char* good : {"ship", "enemy_fighter", "boss_one_body", "ship-roll_1", "tile_zone_two_sea", "a1"})
        EXPECT_TRUE(SpriteAtlas::validId(good)) << good;
    for (const char* bad : {"", "Ship", "ship.svg", "ship-", "-roll_1", "ship-roll-1", "bad name", "ring:#ff0000", "../x"})
        EXPECT_FALSE(SpriteAtlas::validId(bad)) << bad;
}

TEST(SpriteAtlas, AFileThatIsNoSvgIsReportedOnceAndLeftOut) {
    Canvas canvas;
    SpriteAtlas atlas(canvas.renderer, canvas.log);
    atlas.addFolder(kBrokenSprites);
    atlas.addFolder(kTestSprites);
    atlas.setScale(0.5f, 192.0f);
    EXPECT_FALSE(atlas.has("broken"));
    EXPECT_TRUE(atlas.known("broken"));
    EXPECT_EQ(atlas.find("broken"), nullptr);
    EXPECT_EQ(atlas.failed(), std::vector<std::string>{"broken"});
    // The badly named file is skipped with a warning of its own; the good sprites still load.
    EXPECT_NE(atlas.find("ship"), nullptr);
    atlas.refresh();
    atlas.setScale(1.0f, 192.0f);
    atlas.refresh();
    ASSERT_EQ(canvas.log.count(LogLevel::Warning), 2);
    EXPECT_EQ(canvas.log.lines()[0].text, "sprite file \"Bad Name.svg\" skipped: its name is not a sprite id");
    EXPECT_EQ(canvas.log.lines()[1].text.rfind("sprite \"broken\" did not rasterise: ", 0), 0u)
        << canvas.log.lines()[1].text;
}

TEST(SpriteAtlas, ASpriteIsRasterisedAtTheLargestSizeItIsDrawnAtAndAgainAtANewScale) {
    Canvas canvas;
    SpriteAtlas atlas(canvas.renderer, canvas.log);
    atlas.addFolder(kTestSprites);
    atlas.setScale(0.5f, 192.0f);
    // At first its own size: 0.7 x 0.9 world units, 96 device pixels a unit.
    const AtlasRegion* ship = atlas.find("ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_NEAR(ship->pixels.x, 67, 2);
    EXPECT_NEAR(ship->pixels.y, 86, 2);
    const int builds = atlas.rebuilds();

    // Drawn three times as big (canvas pixels): the next refresh makes a copy at least that sharp.
    atlas.find("ship", glm::vec2(0.7f, 0.9f) * 192.0f * 3.0f);
    EXPECT_NEAR(ship->pixels.x, 67, 2) << "this frame still draws the copy it has";
    atlas.refresh();
    ship = atlas.find("ship");
    EXPECT_GE(ship->pixels.x, 3 * 67);
    EXPECT_LE(ship->pixels.x, 4 * 67);
    // Drawn smaller again, it keeps the sharp copy; a grown sprite alone is no full repack.
    atlas.find("ship", glm::vec2(10.0f));
    atlas.refresh();
    EXPECT_GE(atlas.find("ship")->pixels.x, 3 * 67);
    EXPECT_EQ(atlas.rebuilds(), builds);

    // Fullscreen doubles the scale: everything is rasterised again, the large copy with it.
    atlas.setScale(1.0f, 192.0f);
    ship = atlas.find("ship");
    EXPECT_EQ(atlas.rebuilds(), builds + 1);
    EXPECT_GE(ship->pixels.x, 6 * 67);
    const AtlasRegion* marker = atlas.find("marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->pixels.x, 192, 1);
    EXPECT_GT(canvas.drawnPixels(*ship), 256 * 256 / 3);
}

TEST(SpriteAtlas, ASpriteTooBigForASharedPageGetsOneOfItsOwnAndFlatShapesFindWhiteOnEveryPage) {
    Canvas canvas;
    SpriteAtlas atlas(canvas.renderer, canvas.log);
    atlas.addFolder(kTestSprites);
    atlas.setScale(1.0f, 192.0f);
    SDL_Texture* shared = atlas.find("ship")->texture;
    // A marker 12 world units across: 2304 device pixels, more than a shared page holds.
    atlas.find("marker", glm::vec2(12.0f * 192.0f));
    atlas.refresh();
    const AtlasRegion* big = atlas.find("marker");
    ASSERT_NE(big, nullptr);
    EXPECT_GE(big->pixels.x, 2304);
    EXPECT_NE(big->texture, shared);
    EXPECT_EQ(atlas.find("ship")->texture, shared) << "the others stay where they were";
    EXPECT_EQ(atlas.pageCount(), 2);

    // The white texel of each page is white.
    SpriteBatch batch(atlas);
    for (SDL_Texture* page : {shared, big->texture}) {
        batch.verticesFor(page);
        SpriteBatch::Flat flat = batch.flat();
        const SDL_FPoint square[4] = {{0, 0}, {256, 0}, {256, 256}, {0, 256}};
        const SDL_FPoint uvs[4] = {flat.uv, flat.uv, flat.uv, flat.uv};
        SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer);
        batch.quad(page, square, uvs, SDL_Color{255, 255, 255, 255});
        batch.flush(canvas.renderer);
        SDL_RenderFlush(canvas.renderer);
        EXPECT_EQ(static_cast<const Uint32*>(canvas.surface->pixels)[128 * 256 + 128] & 0xffffffu, 0xffffffu);
    }
}

TEST(SpriteBatch, ConsecutiveTrianglesOnOnePageGoOutInOneCall) {
    Canvas canvas;
    SpriteAtlas atlas(canvas.renderer, canvas.log);
    atlas.addFolder(kTestSprites);
    atlas.setScale(0.5f, 192.0f);
    SpriteBatch batch(atlas);
    const SDL_FPoint corners[4] = {{10, 30}, {30, 30}, {30, 10}, {10, 10}};
    for (int i = 0; i < 200; ++i) {
        batch.quad(*atlas.find(i % 2 ? "ship" : "shot_test"), corners, SDL_Color{255, 255, 255, 255});
        SpriteBatch::Flat flat = batch.flat();
        flat.vertices.push_back({corners[0], {255, 0, 0, 255}, flat.uv});
        flat.vertices.push_back({corners[1], {255, 0, 0, 255}, flat.uv});
        flat.vertices.push_back({corners[2], {255, 0, 0, 255}, flat.uv});
    }
    batch.flush(canvas.renderer);
    EXPECT_EQ(batch.drawCalls(), 1);
    EXPECT_EQ(batch.triangles(), 200 * 3);
}

}  // namespace
}  // namespace iw
