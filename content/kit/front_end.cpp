#include "content/kit/front_end.h"

#include <string>
#include <vector>

#include "content/kit/widgets.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "game/frontend/back_key.h"
#include "game/presentation/scroll_background.h"

namespace iw::kit {

using glm::vec2;

// A full-screen cover that a scene change shows while the next scene loads.
Entity& cover(Entity& canvas) {
    Entity& e = child(canvas, "transitionIMG");
    image(e, at(540, 960, 1080, 1920), {0.0f, 0.0f, 0.0f, 0.92f});
    label(e, "transitionText", at(540, 960, 900, 100), "LOADING...", 56);
    e.setActive(false);
    return e;
}

Entity& camera(World& world) {
    Entity& rig = world.createEntity("Main Camera");
    rig.setTag("MainCamera");
    rig.transform.setPosition({0, 0, -10});
    rig.add<Camera>();
    return rig;
}

// The menu's sky: a night field with a few stars drifting down.
void menuSky(World& world) {
    Entity& sky = world.createEntity("menuSky");
    look(sky, Visual::Shape::Box, {0.08f, 0.12f, 0.3f, 1}, {7, 11}, -100, "sky_menu");
    for (int i = 0; i < 12; ++i) {
        Entity& star = world.createEntity("star" + std::to_string(i));
        star.transform.setPosition({-2.6f + 0.47f * float((i * 5) % 12), -5.0f + 0.85f * float(i), 0});
        look(star, Visual::Shape::Circle, {1, 1, 1, 0.5f}, vec2(0.05f + 0.02f * float(i % 3)), -99,
             "star_white");
        star.add<ScrollBackgroundVertical>().scrollSpeed = 0.3f + 0.1f * float(i % 3);
    }
}

// What every front-end screen starts from: its sounds, the camera, the menu sky and the canvas with
// the back key.
Entity& frontEndCanvas(World& world, const std::vector<std::string>& sounds) {
    soundRegistry(world, sounds);
    camera(world);
    menuSky(world);
    Entity& canvas = world.createEntity("canvas");
    canvas.add<BackKey>();
    return canvas;
}

}  // namespace iw::kit
