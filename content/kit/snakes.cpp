#include "content/kit/snakes.h"

#include <string>
#include <utility>

#include "content/kit/enemies.h"
#include "content/kit/shots.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "game/enemies/snake_move_controller.h"
#include "game/enemies/snake_tail_movement.h"
#include "game/enemies/sname_move_controller_two.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// The head: an ordinary enemy with the "Kuka" marker on a child (an entity has one tag, and the
// ship's shots look for "Enemy"). Its rotation looks along the flight (local +z), so the drawing
// sits on a child turned to lie flat with its +x along that way.
void snakeHead(Entity& root, const SnakeBody& body, const Effects& fx, const PickUps& drops) {
    enemyBody(root, body.headHealth, 0.36f, fx, drops);
    Entity& marker = child(root, "kuka");
    marker.setTag("Kuka");
    // Facing down the screen from the start, so the drawing never shows edge-on.
    root.transform.setRotation(lookRotation({0, -1, 0}, {0, 1, 0}));
    Entity& model = child(root, "headModel");
    model.transform.setLocalRotation(euler(0, -90, 0));
    look(model, Visual::Shape::Circle, body.headColor, vec2(0.62f), 10, body.sprite + "_head");
    Entity& jaw = child(model, "jaw", {0.22f, 0, 0});
    jaw.transform.setLocalRotation(euler(0, 0, -90));
    look(jaw, Visual::Shape::Triangle, body.headColor * vec4(0.7f, 0.7f, 0.7f, 1.0f), {0.36f, 0.3f}, 9,
         body.sprite + "_jaw");
    for (float side : {-1.0f, 1.0f}) {
        Entity& eye = child(model, side < 0 ? "eyeLeft" : "eyeRight", {0.12f, side * 0.15f, 0});
        look(eye, Visual::Shape::Circle, {1.0f, 0.95f, 0.5f, 1}, vec2(0.12f), 11, "snake_eye");
    }
}

// The tail: separate entities stacked above the head, each keeping its own distance from it.
void snakeTail(Entity& head, const SnakeBody& body, const Effects& fx, const PickUps& drops) {
    World& world = head.world();
    const vec3 at = head.transform.position();
    for (int i = 1; i <= body.segments; ++i) {
        Entity& segment = world.createEntity(head.name() + "Tail" + std::to_string(i));
        segment.transform.setPosition(at + vec3(0, body.gap * float(i), 0));
        // Segments shrink towards the tip.
        const float size = 0.5f - 0.22f * float(i) / float(body.segments);
        enemyBody(segment, body.segmentHealth, size * 0.5f, fx, drops);
        SnakeTailMovement& tail = segment.add<SnakeTailMovement>();
        tail.speed = body.gap * float(i);
        tail.impactParticle = fx.explosion;
        const vec4 color = i % 2 == 0 ? body.bandColor : body.headColor * vec4(0.85f, 0.85f, 0.85f, 1.0f);
        look(segment, Visual::Shape::Circle, color, vec2(size), 9,
             i % 2 == 0 ? "snake_band" : body.sprite + "_segment");
    }
}

}  // namespace

TemplateRef routeSnake(const std::string& name, std::vector<Handle<Entity>> routes, float speed,
                       const SnakeBody& body, const Effects& fx, const PickUps& drops,
                       const TemplateRef& bullet, float every) {
    return makeTemplate(name,
                        [&fx, &drops, routes = std::move(routes), speed, body, bullet, every](Entity& root) {
                            snakeHead(root, body, fx, drops);
                            SnakeMoveController& head = root.add<SnakeMoveController>();
                            head.routes = routes;
                            head.speedModifier = speed;
                            if (bullet) laserGun(root, fx, bullet, {0, -0.4f, 0}, every);
                            snakeTail(root, body, fx, drops);
                        });
}

TemplateRef zigZagSnake(const std::string& name, const SnakeBody& body, const Effects& fx,
                        const PickUps& drops) {
    return makeTemplate(name, [&fx, &drops, body](Entity& root) {
        snakeHead(root, body, fx, drops);
        root.add<SnameMoveControllerTwo>();
        snakeTail(root, body, fx, drops);
    });
}

}  // namespace iw::kit
