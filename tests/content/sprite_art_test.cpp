// Every sprite id the scenes name has its drawing under assets/sprites/, and that drawing rasterises
// through the loader the window uses (SDL2_image's SVG loader) to something visible, in the shape of
// the box it fills. The ids are gathered the way a player meets them: every registered scene is
// built headless, and each mission is flown through by the autoplay bot, so enemies, bullets,
// pick-ups and bosses show up as they spawn.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/visual.h"
#include "engine/ui/image.h"

namespace iw {
namespace {

namespace fs = std::filesystem;

const fs::path kSprites = IRONWING_SPRITES_DIR;

// A file stem: lowercase letters, digits and '_', at least one.
bool fileStem(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Looks the front end draws by itself, named "shape" or "shape:#rrggbb": no file behind them.
bool builtInLook(const std::string& id) {
    static const std::set<std::string> shapes{"heart", "circle", "triangle", "diamond", "ring"};
    return shapes.count(id.substr(0, id.find(':'))) > 0;
}

// Where an id was met, and the box sizes (width over height) it fills there.
struct Use {
    std::string where;
    std::set<float> ratios;
};

void collect(World& world, const std::string& scene, std::map<std::string, Use>& ids) {
    for (Visual* v : world.findObjects<Visual>()) {
        if (v->sprite.empty()) continue;
        Use& use = ids[v->sprite];
        if (use.where.empty()) use.where = scene + ": " + v->entity().name();
        if (v->size.y > 0.0f) use.ratios.insert(v->size.x / v->size.y);
    }
    for (Image* i : world.findObjects<Image>()) {
        if (i->sprite.empty() || builtInLook(i->sprite)) continue;
        Use& use = ids[i->sprite];
        if (use.where.empty()) use.where = scene + ": " + i->entity().name();
    }
}

// Every scene as it opens; every mission flown by the bot to its end (or a cap), looked over every
// few frames.
std::map<std::string, Use> spriteIdsOfContent() {
    std::map<std::string, Use> ids;
    std::set<std::string> missions;
    for (const std::string& m : missionScenes()) missions.insert(m);
    std::vector<std::string> scenes;
    {
        World probe{WorldOptions{1, false}};
        registerScenes(probe);
        scenes = probe.sceneNames();
    }
    for (const std::string& scene : scenes) {
        World world{WorldOptions{1, false}};
        registerScenes(world);
        HeadlessRunner runner(world);
        AutoplayBot bot(world);
        if (missions.count(scene))
            runner.beforeFrame = [&bot](World&, long long frame) { bot.beforeFrame(frame); };
        runner.load(scene);
        runner.run(2);
        collect(world, scene, ids);
        if (!missions.count(scene)) continue;
        while (runner.framesRun() < 9000 && !bot.finished()) {
            runner.run(3);
            if (world.activeSceneName() != scene) break;
            collect(world, scene, ids);
        }
    }
    return ids;
}

struct Raster {
    int width = 0, height = 0;
    bool visible = false;  // some pixel is not fully transparent
    std::string error;
};

Raster rasterise(const fs::path& file) {
    Raster r;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        r.error = SDL_GetError();
        return r;
    }
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        r.error = IMG_GetError();
        return r;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    r.width = s->w;
    r.height = s->h;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && !r.visible; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 0) {
                r.visible = true;
                break;
            }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return r;
}

TEST(SpriteArt, EverySpriteIdContentNamesHasADrawingThatRasterisesInTheShapeOfItsBox) {
    const std::map<std::string, Use> ids = spriteIdsOfContent();
    ASSERT_TRUE(ids.count("ship")) << "the ship's look was not found: the walk over the scenes is broken";
    ASSERT_TRUE(ids.count("pickup_heart")) << "no pick-up was met: the bot's flights are not being walked";
    for (const auto& [id, use] : ids) {
        SCOPED_TRACE(id + " (" + use.where + ")");
        EXPECT_TRUE(fileStem(id)) << "ids are file stems: lowercase letters, digits and _";
        const fs::path file = kSprites / (id + ".svg");
        ASSERT_TRUE(fs::exists(file)) << file;
        const Raster r = rasterise(file);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        EXPECT_TRUE(r.visible) << "rasterised fully transparent";
        // Drawn into a box of another shape, the art would be squashed or stretched.
        const float drawn = float(r.width) / float(r.height);
        for (float box : use.ratios)
            EXPECT_NEAR(drawn / box, 1.0f, 0.15f) << "box " << box << ", drawing " << drawn;
    }
}

// An entity's animation frames ("<id>-<frame>.svg", e.g. the ship's bank and roll) rasterise like
// their base sprite, at its size.
TEST(SpriteArt, EveryAnimationFrameRasterisesAtItsBaseSpritesSize) {
    for (const char* frame :
         {"bank_left", "bank_right", "roll_1", "roll_2", "roll_3", "roll_4", "roll_5", "roll_6"})
        EXPECT_TRUE(fs::exists(kSprites / ("ship-" + std::string(frame) + ".svg"))) << frame;
    for (const fs::directory_entry& f : fs::directory_iterator(kSprites)) {
        const std::string stem = f.path().stem().string();
        const auto dash = stem.find('-');
        if (dash == std::string::npos || f.path().extension() != ".svg") continue;
        SCOPED_TRACE(stem);
        const fs::path base = kSprites / (stem.substr(0, dash) + ".svg");
        ASSERT_TRUE(fs::exists(base)) << "a frame without its base sprite";
        const Raster r = rasterise(f.path()), b = rasterise(base);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_TRUE(r.visible);
        EXPECT_EQ(r.width, b.width);
        EXPECT_EQ(r.height, b.height);
    }
}

}  // namespace
}  // namespace iw
