/*
 * Creates routes as entities with four point children, and templates for enemies that fly along
 * them. A scene makes its routes first, puts their handles in a `RouteFlight` and passes that to
 * `routeFlyer`.
 */
#include "content/kit/route_flyers.h"

#include "content/kit/enemies.h"
#include "content/kit/shots.h"
#include "content/kit/widgets.h"
#include "game/enemies/bezzier_follow.h"
#include "game/enemies/route.h"

namespace iw::kit {

using glm::vec2;
using glm::vec4;

Entity& route(World& world, const std::string& name, const std::array<vec2, 4>& points) {
    Entity& r = world.createEntity(name);
    Route& drawing = r.add<Route>();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The position is local to the route, so it matches world coordinates only while the route
        // itself sits unrotated at the origin. Children are added in index order, which followers
        // depend on.
        Entity& p = child(r, name + "P" + std::to_string(i), {points[i], 0.0f});
        drawing.controlPoints[i] = p;
    }
    return r;
}

TemplateRef routeFlyer(const std::string& name, const RouteFlight& flight, vec4 color,
                       const std::string& spriteId, int health, const Effects& fx, const PickUps& drops,
                       const TemplateRef& bullet, float every) {
    // The flight, bullet and names are copied into the template, so only `fx` and `drops` must
    // outlive it.
    return makeTemplate(name, [&fx, &drops, flight, color, spriteId, health, bullet, every](Entity& root) {
        enemyBody(root, health, 0.34f, fx, drops);
        Entity& model = hull(root, color, {0.62f, 0.62f}, spriteId);
        // Swept-back wing tips, so the raider reads apart from the straight-winged divers.
        for (float side : {-1.0f, 1.0f}) {
            Entity& tip = child(model, side < 0 ? "tipLeft" : "tipRight", {side * 0.36f, 0.12f, 0});
            // Darkens the hull colour to 60 percent and keeps its alpha: (1, 0.5, 0.2, 1) becomes
            // (0.6, 0.3, 0.12, 1).
            look(tip, Visual::Shape::Triangle, color * vec4(0.6f, 0.6f, 0.6f, 1.0f), {0.2f, 0.34f}, 8,
                 spriteId + "_tip");
        }
        BezzierFollow& follow = root.add<BezzierFollow>();
        follow.routes = flight.routes;
        follow.speedOne = flight.speedOne;
        follow.speedTwo = flight.speedTwo;
        follow.yPosition = flight.yPosition;
        if (bullet) laserGun(root, fx, bullet, {0, -0.36f, 0}, every);
    });
}

}  // namespace iw::kit
