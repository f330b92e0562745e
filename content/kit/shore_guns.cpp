/*
 * Builds two ground enemies as children of a group entity: a body with health and drops from
 * enemyBody, drawn parts on top, and a gun component whose fire points are filled in a loop. Drawn
 * barrels and fire points are separate entities, so moving one does not move the other and both
 * must be changed together to stay lined up.
 */
#include "content/kit/shore_guns.h"

#include <array>
#include <utility>

#include "content/kit/enemies.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/render/visual.h"
#include "game/enemies/enemy_movement_two.h"
#include "game/enemies/ground_enemy_two_shooting.h"
#include "game/enemies/tank_two_shoot.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

void tankTwo(Entity& group, const std::string& name, vec3 localPosition, const Effects& fx, const PickUps& drops,
             const Shots& shots, float every, std::vector<Handle<Entity>> road) {
    Entity& t = child(group, name, localPosition);
    enemyBody(t, 6, 0.4f, fx, drops);
    // Sand camouflage, tracks either side and a square turret: a tank at a glance, not zone One's.
    look(t, Visual::Shape::Box, {0.62f, 0.55f, 0.36f, 1}, {0.66f, 0.74f}, 6, "shore_tank_hull");
    for (float x : {-0.37f, 0.37f}) {
        Entity& track = child(t, "track", {x, 0, 0});
        look(track, Visual::Shape::Box, {0.22f, 0.2f, 0.17f, 1}, {0.14f, 0.8f}, 6, "tank_track");
    }
    Entity& turret = child(t, "turret", {0, 0.05f, 0});
    look(turret, Visual::Shape::Box, {0.45f, 0.4f, 0.26f, 1}, {0.38f, 0.38f}, 7, "shore_tank_turret");
    TankTwoShoot& gun = t.add<TankTwoShoot>();
    gun.bulletTemplate = shots.laser;
    // Pointers to the gun's own named handles let the loop fill them by index.
    std::array<Handle<Entity>*, 2> barrels{&gun.firePoint, &gun.firePointTwo};
    for (int i = 0; i < 2; ++i) {
        // Side is -1 for the left barrel and 1 for the right. The fire points turn 6 degrees
        // outward, to 174 and 186 in all, so the two shots spread slightly. They hang on the hull,
        // so turning the turret alone would not turn the aim.
        const float side = i == 0 ? -1.0f : 1.0f;
        Entity& barrel = child(turret, "barrel", {side * 0.09f, -0.3f, 0});
        look(barrel, Visual::Shape::Box, {0.2f, 0.19f, 0.14f, 1}, {0.07f, 0.34f}, 7, "barrel_dark");
        *barrels[std::size_t(i)] = gunPoint(t, i == 0 ? "firePoint" : "firePointTwo", {side * 0.09f, -0.5f, 0},
                                            side * 6.0f);
    }
    gun.shootSpeed = every;
    gun.shootParticle = fx.muzzle;
    // Without a road no movement component is added at all. Anything meant for both kinds of tank
    // has to go above this return.
    if (road.empty()) return;
    EnemyMovementTwo& drive = t.add<EnemyMovementTwo>();
    drive.Points = std::move(road);
    drive.moveSpeed = 0.8f;
}

void harbourGun(Entity& group, const std::string& name, vec3 localPosition, const Effects& fx, const PickUps& drops,
                const Shots& shots, float every) {
    Entity& g = child(group, name, localPosition);
    enemyBody(g, 14, 0.5f, fx, drops);
    look(g, Visual::Shape::Box, {0.5f, 0.52f, 0.55f, 1}, {1.0f, 0.9f}, 6, "shore_gun_base");
    Entity& dome = child(g, "dome");
    look(dome, Visual::Shape::Circle, {0.36f, 0.4f, 0.44f, 1}, vec2(0.6f), 7, "shore_gun_dome");
    GroundEnemyTwoShooting& gun = g.add<GroundEnemyTwoShooting>();
    // Barrel n fires template n: the heavy shells from the middle pair, lasers from the flanks.
    const std::array<TemplateRef*, 6> bullets{&gun.bulletTemplate, &gun.bulletTemplateTwo, &gun.bulletTemplateThree,
                                              &gun.bulletTemplateFour, &gun.bulletTemplateFive,
                                              &gun.bulletTemplateSix};
    const std::array<Handle<Entity>*, 6> points{&gun.firePoint, &gun.firePointTwo, &gun.firePointThree,
                                                &gun.firePointFour, &gun.firePointFive, &gun.firePointSix};
    for (int i = 0; i < 6; ++i) {
        // Runs -50, -30, -10, 10, 30, 50, from lower left to lower right.
        const float angle = -50.0f + 20.0f * float(i);   // degrees off straight down
        // gunPoint adds the 180 degrees itself, so it gets the bare angle while the drawn barrel
        // needs the full turn. For i = 0 the turn is 130, which puts out at about (-0.34, -0.29).
        const glm::quat turn = euler(0, 0, 180.0f + angle);
        const vec3 out = turn * vec3(0, 0.45f, 0);
        // Centred 0.36 out, the 0.3 long barrel spans 0.21 to 0.51, so it sticks out of the dome's
        // 0.3 radius and the shot starts near its tip.
        Entity& barrel = child(g, "barrel" + std::to_string(i + 1), out * 0.8f);
        barrel.transform.setLocalRotation(turn);
        look(barrel, Visual::Shape::Box, {0.24f, 0.26f, 0.3f, 1}, {0.08f, 0.3f}, 7, "barrel_gun");
        *points[std::size_t(i)] = gunPoint(g, "firePoint" + std::to_string(i + 1), out, angle);
        *bullets[std::size_t(i)] = i == 2 || i == 3 ? shots.heavyLaser : shots.laser;
    }
    gun.shootSpeed = every;
    gun.shootParticle = fx.muzzle;
}

}  // namespace iw::kit
