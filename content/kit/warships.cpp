/*
 * Builds the two warships, each a set of drawn parts on a root that also carries the route
 * movement and the guns. battleshipParts() does the work for the battleship, whether it comes from
 * a template or is placed directly under a parent. The two hulls use different axes: the
 * battleship is laid out along +x and turned by its movement, while the patrol boat is laid out
 * along -y and its root is not turned.
 */
#include "content/kit/warships.h"

#include <string>
#include <utility>

#include "content/kit/enemies.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/render/visual.h"
#include "game/enemies/battleship_movement.h"
#include "game/enemies/battleship_shoot.h"
#include "game/enemies/enemy_movement_two.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

constexpr vec4 kBattleshipGrey{0.5f, 0.55f, 0.6f, 1};
constexpr vec4 kDeckGrey{0.36f, 0.4f, 0.44f, 1};

// Hull, guns and route of a battleship on `root`. The hull is drawn with its bow along local +x,
// the axis the movement turns along the course, so the bow guns always fire ahead.
void battleshipParts(Entity& root, const Effects& fx, const PickUps& drops, const Shots& shots, Route route) {
    enemyBody(root, 22, 0.6f, fx, drops);
    look(root, Visual::Shape::Box, kBattleshipGrey, {1.8f, 0.6f}, 8, "battleship_hull");
    Entity& bow = child(root, "bow", {1.1f, 0, 0});
    // A triangle's tip is at local +y, so -90 degrees brings it to +x. Centred at 1.1 and 0.6
    // long, the bow runs from 0.8 to 1.4 and overlaps the hull, which ends at 0.9.
    bow.transform.setLocalRotation(euler(0, 0, -90));
    look(bow, Visual::Shape::Triangle, kBattleshipGrey, {0.6f, 0.45f}, 8, "battleship_bow");
    Entity& deck = child(root, "deck", {-0.1f, 0, 0});
    look(deck, Visual::Shape::Box, kDeckGrey, {1.3f, 0.32f}, 9, "battleship_deck");
    Entity& bridge = child(root, "bridge", {-0.35f, 0, 0});
    look(bridge, Visual::Shape::Box, {0.75f, 0.78f, 0.8f, 1}, {0.34f, 0.4f}, 10, "battleship_bridge");
    // These turrets are drawn parts only; the shots leave from the two fire points at the bow.
    // Each barrel is a child of its turret, so its offset is counted from the turret's centre.
    for (float x : {0.5f, -0.85f}) {
        Entity& turret = child(root, "turret", {x, 0, 0});
        look(turret, Visual::Shape::Circle, {0.28f, 0.3f, 0.34f, 1}, vec2(0.3f), 11, "turret_steel");
        Entity& barrel = child(turret, "barrel", {0.22f, 0, 0});
        look(barrel, Visual::Shape::Box, {0.2f, 0.22f, 0.25f, 1}, {0.3f, 0.07f}, 11, "barrel_long");
    }
    // Trails on the -x side, opposite the bow, and starts at -0.85, just under the stern at -0.9,
    // so no gap shows between them.
    Entity& wake = child(root, "wake", {-1.2f, 0, 0});
    look(wake, Visual::Shape::Box, {0.85f, 0.95f, 1.0f, 0.35f}, {0.7f, 0.4f}, 7, "wake_side");

    BattleshipMovement& sail = root.add<BattleshipMovement>();
    sail.Points = std::move(route);
    sail.moveSpeed = 0.9f;
    sail.rotationSpeed = 45.0f;
    BattleshipShoot& guns = root.add<BattleshipShoot>();
    guns.bulletTemplate = shots.heavyLaser;
    // Two barrels a little apart, each toed out, so their turns sweep both sides of the bow.
    guns.firePoint = gunPoint(root, "firePoint", {1.35f, 0.15f, 0}, 90.0f - 14.0f);
    // 90 degrees is straight ahead along +x, and 14 either way sets the two lines of fire 28
    // degrees apart.
    guns.firePointTwo = gunPoint(root, "firePointTwo", {1.35f, -0.15f, 0}, 90.0f + 14.0f);
    guns.shootSpeed = 0.9f;
    guns.shootParticle = fx.muzzle;
}

}  // namespace

TemplateRef battleship(const Effects& fx, const PickUps& drops, const Shots& shots, Route route) {
    // The route stays in the capture and each ship gets its own copy, so one template can build
    // several ships.
    return makeTemplate("battleship", [&fx, &drops, &shots, route](Entity& root) {
        battleshipParts(root, fx, drops, shots, route);
    });
}

Entity& placeBattleship(Entity& parent, const std::string& name, vec3 localPosition, const Effects& fx,
                        const PickUps& drops, const Shots& shots, Route route) {
    Entity& ship = child(parent, name, localPosition);
    // Builds the ship at once and only once, so the route can be moved instead of copied.
    battleshipParts(ship, fx, drops, shots, std::move(route));
    return ship;
}

TemplateRef patrolBoat(const Effects& fx, const PickUps& drops, const Shots& shots, Route route) {
    return makeTemplate("patrolBoat", [&fx, &drops, &shots, route](Entity& root) {
        enemyBody(root, 4, 0.34f, fx, drops);
        // Bow down the screen: the boat keeps its heading whichever way the route bends.
        Entity& hullShape = child(root, "hull");
        // Only the hull shape is turned, not the root. The gun at -0.45, just past the bow tip at
        // -0.4, and the wake at +0.5 therefore keep their places in unturned coordinates.
        hullShape.transform.setLocalRotation(euler(0, 0, 180));
        look(hullShape, Visual::Shape::Triangle, {0.85f, 0.86f, 0.8f, 1}, {0.5f, 0.8f}, 9,
             "patrol_boat_hull");
        Entity& cabin = child(root, "cabin", {0, 0.05f, 0});
        look(cabin, Visual::Shape::Box, {0.2f, 0.45f, 0.5f, 1}, {0.22f, 0.26f}, 10, "patrol_boat_cabin");
        Entity& wake = child(root, "wake", {0, 0.5f, 0});
        look(wake, Visual::Shape::Box, {0.85f, 0.95f, 1.0f, 0.3f}, {0.3f, 0.5f}, 8, "wake_trail");
        EnemyMovementTwo& sail = root.add<EnemyMovementTwo>();
        sail.Points = route;
        sail.moveSpeed = 2.0f;
        laserGun(root, fx, shots.laser, {0, -0.45f, 0}, 1.6f);
    });
}

}  // namespace iw::kit
