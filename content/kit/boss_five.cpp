/*
 * Assembles a boss from a shared boss body, simple shapes, several guns and three waypoint
 * flights. The parts that change with the stages are children of the boss, and BossFiveShooting
 * receives them together with the health and the three movements, so the switching is its job and
 * this code only builds and wires. Shot templates are made first because the guns refer to them.
 * The boss is switched off, if asked, only after everything is attached.
 */
#include "content/kit/boss_five.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/kit/boss_one.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/render/visual.h"
#include "game/bosses/boss_five_movement_one.h"
#include "game/bosses/boss_five_movement_three.h"
#include "game/bosses/boss_five_shooting.h"
#include "game/bosses/bose_five_movement_two.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/enemy_laser_threeway.h"
#include "game/enemies/ground_enemy_shooting.h"
#include "game/presentation/random_spin.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

constexpr vec4 kSteel{0.2f, 0.32f, 0.42f, 1};
constexpr vec4 kSteelDark{0.13f, 0.2f, 0.28f, 1};
constexpr vec4 kNeon{0.25f, 0.95f, 1.0f, 1};

// The stages' waypoints: the first hovers high, the second sweeps wider, the third dives low and fast.
const std::vector<vec2> kStageOnePoints{{-1.3f, 3.0f}, {0.0f, 3.6f}, {1.3f, 3.0f}};
const std::vector<vec2> kStageTwoPoints{{-1.6f, 2.2f}, {-0.8f, 3.5f}, {0.0f, 2.0f},
                                        {0.8f, 3.5f},  {1.6f, 2.2f},  {0.0f, 3.2f}};
const std::vector<vec2> kStageThreePoints{{-1.8f, 1.0f}, {1.8f, 3.6f}, {-0.6f, 2.4f}, {1.2f, 0.9f}, {-1.4f, 3.2f},
                                          {0.6f, 1.6f},  {1.7f, 2.0f}, {-1.7f, 2.2f}, {0.0f, 3.7f}, {0.3f, 0.8f}};

// Makes one entity per point and appends it to the flight in list order. The points belong to the
// world and not to the boss: as its children they would move along with it, and it could never
// reach them. Names count up from zero, as in bossFivePointOne0.
void waypoints(World& world, BossWaypointFlight& flight, const std::string& name, const std::vector<vec2>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        Entity& p = world.createEntity(name + std::to_string(i));
        p.transform.setPosition({points[i], 0.0f});
        flight.Points.push_back(p);
    }
}

// An arm of the second stage: hangs from its shoulder and turns its claw on the ship.
Entity& arm(Entity& boss, const std::string& name, float side, float every, const Effects& fx,
            const TemplateRef& aimed) {
    // `side` is -1 or 1 and mirrors the shoulder to x = -1.45 or 1.45. Everything below hangs
    // along the arm's own -y: the forearm from 0 to -0.9, the claw at -0.95 and the muzzle at
    // -1.1.
    Entity& a = child(boss, name, {side * 1.45f, -0.25f, 0});
    Entity& forearm = child(a, "forearm", {0, -0.45f, 0});
    look(forearm, Visual::Shape::Box, kSteel, {0.3f, 0.9f}, 8, "boss_five_forearm");
    Entity& claw = child(a, "claw", {0, -0.95f, 0});
    look(claw, Visual::Shape::Circle, kNeon * vec4(0.8f, 0.8f, 0.8f, 1.0f), vec2(0.36f), 9, "boss_five_claw");
    Entity& muzzle = child(a, "clawMuzzle", {0, -1.1f, 0});
    // The gun is on the arm itself, not on the claw, so that turning it swings forearm, claw and
    // muzzle together about the shoulder.
    GroundEnemyShooting& gun = a.add<GroundEnemyShooting>();
    gun.bullet = aimed;
    gun.bulletPos = muzzle;
    gun.timerCount = every;
    gun.rotateSpeed = 6.0f;            // a slow turn the ship can outrun
    gun.rotationModifier = -90.0f;     // the claw hangs along the arm's -y
    gun.shootParticle = fx.muzzle;
    return a;
}

}  // namespace

BossFive buildBossFive(World& world, const Effects& fx, const Shots& shots, const TemplateRef& blast,
                       CameraShake& cameraShake, Camera& camera, bool active) {
    // The first three templates are the boss's own shots and the fourth is for the carousel. The
    // shoulders and arms use the shared laser and aimed shots instead.
    const TemplateRef bolt = enemyBullet(fx, "bossFiveBolt", 4.5f, 0.26f, false);
    const TemplateRef orb = enemyBullet(fx, "bossFiveOrb", 2.6f, 0.46f, true);
    const TemplateRef lance = enemyBullet(fx, "bossFiveLance", 8.0f, 0.3f, false);
    const TemplateRef spokeBolt = enemyBullet(fx, "bossFiveSpokeBolt", 3.6f, 0.22f, true);

    BossOneHealth& health = bossBody(world, "bossFive", {0, 3.2f, 0}, 1.05f, 220.0f, fx, blast, cameraShake);
    // bossBody returns the health component, so the entity that all the parts hang from is reached
    // through it.
    Entity& boss = health.entity();

    // Added last to first, so that the first stage's jump to its waypoint is the one that stands
    // when the boss comes on; the later stages then resume towards the waypoints they drew.
    BossFiveMovementThree& three = boss.add<BossFiveMovementThree>();
    BoseFiveMovementTwo& two = boss.add<BoseFiveMovementTwo>();
    BossFiveMovementOne& one = boss.add<BossFiveMovementOne>();
    waypoints(world, one, "bossFivePointOne", kStageOnePoints);
    waypoints(world, two, "bossFivePointTwo", kStageTwoPoints);
    // Each list goes to its own flight, with three, six and ten points. The name prefixes differ,
    // which keeps the waypoint entities apart.
    waypoints(world, three, "bossFivePointThree", kStageThreePoints);

    // ---- the body and the parts the stages switch
    Entity& hull = child(boss, "hull");
    look(hull, Visual::Shape::Circle, kSteelDark, vec2(2.4f), 9, "boss_five_hull");
    Entity& rim = child(hull, "rim");
    ring(rim, "ring_neon", {0.25f, 0.94f, 1.0f, 1}, vec2(2.6f), 10);

    Entity& vrat = child(boss, "vrat", {0, 1.0f, 0});
    look(vrat, Visual::Shape::Box, kSteel, {0.5f, 0.8f}, 8, "boss_five_neck");
    Entity& antenna = child(vrat, "antenna", {0, 0.5f, 0});
    look(antenna, Visual::Shape::Circle, kNeon, vec2(0.22f), 9, "boss_five_antenna");

    // Shoulders: a fan from both pads and the chin while the armour holds.
    Entity& ramena = child(boss, "ramena", {0, 0.2f, 0});
    look(ramena, Visual::Shape::Box, kSteel, {4.2f, 0.5f}, 8, "boss_five_shoulders");
    for (float side : {-1.0f, 1.0f}) {
        Entity& pad = child(ramena, side < 0 ? "padLeft" : "padRight", {side * 1.95f, 0, 0});
        // Multiplying by 1.2 with a last factor of 1 lightens the steel to (0.24, 0.384, 0.504)
        // and leaves alpha at 1. The claws and spokes are darkened the same way with factors below
        // 1.
        look(pad, Visual::Shape::Circle, kSteel * vec4(1.2f, 1.2f, 1.2f, 1.0f), vec2(0.7f), 9,
             "boss_five_pad");
    }
    // The fan belongs to the shoulder entity, so it is part of what BossFiveShooting can switch
    // and not a gun of the boss as a whole.
    EnemyLaserThreeway& shoulderGun = ramena.add<EnemyLaserThreeway>();
    shoulderGun.bulletTemplate = shoulderGun.bulletTemplateTwo = shoulderGun.bulletTemplateThree = shots.laser;
    // An angle of 0 fires down the part's -y, as with the chin. Turning by -12 degrees leans the
    // left muzzle outwards, to a direction of about (-0.21, -0.98), and +12 mirrors that on the
    // right.
    shoulderGun.firePoint = gunPoint(ramena, "padLeftMuzzle", {-1.95f, -0.4f, 0}, -12.0f);
    shoulderGun.firePointTwo = gunPoint(ramena, "padRightMuzzle", {1.95f, -0.4f, 0}, 12.0f);
    shoulderGun.firePointThree = gunPoint(ramena, "chinMuzzle", {0, -1.4f, 0});
    shoulderGun.shootSpeed = 2.3f;
    shoulderGun.shootParticle = fx.muzzle;

    Entity& crveno = child(boss, "crveno", {0, 0.05f, 0});
    look(crveno, Visual::Shape::Circle, {0.85f, 0.16f, 0.22f, 1}, {1.4f, 1.05f}, 11, "boss_five_armour");
    Entity& plate = child(crveno, "plateSeam", {0, 0.05f, 0});
    look(plate, Visual::Shape::Box, {0.55f, 0.08f, 0.12f, 1}, {1.2f, 0.08f}, 12, "boss_five_armour_seam");

    // Sits exactly where the armour does and is a little smaller, 1.3 by 1.0 against 1.4 by 1.05,
    // so the armour covers its whole outline.
    Entity& brain = child(boss, "brain", {0, 0.05f, 0});
    look(brain, Visual::Shape::Circle, {1.0f, 0.45f, 0.85f, 1}, {1.3f, 1.0f}, 11, "boss_five_brain");
    for (int i = 0; i < 3; ++i) {
        // The folds lie at y = -0.25, 0 and 0.25. The middle one is shorter, 0.75 against 0.9, to
        // follow the round outline.
        Entity& fold = child(brain, "fold" + std::to_string(i), {0, -0.25f + 0.25f * float(i), 0});
        look(fold, Visual::Shape::Box, {0.75f, 0.25f, 0.6f, 1}, {0.9f - 0.15f * float(i % 2), 0.06f}, 12,
             i % 2 == 0 ? "boss_five_brain_fold_long" : "boss_five_brain_fold_short");
    }

    Entity& ruke = arm(boss, "ruke", -1.0f, 1.7f, fx, shots.aimed);
    // The two arms have different timers, 1.7 and 2.1, so that they don't keep firing in step.
    Entity& rukeDva = arm(boss, "rukeDva", 1.0f, 2.1f, fx, shots.aimed);

    // The carousel of the last stage: three spokes that spin at random and fire outwards.
    Entity& vrtuljak = child(boss, "vrtuljak");
    ring(vrtuljak, "ring_neon", {0.25f, 0.94f, 1.0f, 1}, vec2(3.1f), 12);
    RandomSpin& spin = vrtuljak.add<RandomSpin>();
    spin.minRotationSpeed = 80.0f;
    spin.maxRotationSpeed = -80.0f;
    EnemyLaserThreeway& spokes = vrtuljak.add<EnemyLaserThreeway>();
    spokes.bulletTemplate = spokes.bulletTemplateTwo = spokes.bulletTemplateThree = spokeBolt;
    // Lists the three muzzle fields by index, so that the loop below can fill them along with the
    // spokes.
    const std::array<Handle<Entity> EnemyLaserThreeway::*, 3> spokeMuzzles{
        {&EnemyLaserThreeway::firePoint, &EnemyLaserThreeway::firePointTwo, &EnemyLaserThreeway::firePointThree}};
    for (int i = 0; i < 3; ++i) {
        const float degrees = 120.0f * float(i);
        const float radians = glm::radians(degrees);
        // The tip is the point (0, -1.5) turned by `degrees`. Spoke 0 points straight down, spoke
        // 1 at 120 degrees ends at about (1.30, 0.75) and spoke 2 at 240 degrees at about (-1.30,
        // 0.75).
        const vec3 tip{1.5f * std::sin(radians), -1.5f * std::cos(radians), 0};
        // Placed halfway to the tip because the box is centred on its entity: at 1.5 long it then
        // reaches from the hub to the tip.
        Entity& spoke = child(vrtuljak, "spoke" + std::to_string(i), tip * 0.5f);
        // The same angle as in the tip's formula. With any other the box would no longer lie along
        // the line from hub to tip.
        spoke.transform.setLocalRotation(euler(0, 0, degrees));
        look(spoke, Visual::Shape::Box, kNeon * vec4(0.7f, 0.7f, 0.7f, 1.0f), {0.14f, 1.5f}, 11,
             "boss_five_spoke");
        // The muzzle hangs from the carousel and not from the spoke, so it takes the full tip and
        // angle itself. It still turns with the spin, and its shots leave outwards.
        spokes.*spokeMuzzles[std::size_t(i)] = gunPoint(vrtuljak, "spokeMuzzle" + std::to_string(i), tip, degrees);
    }
    spokes.shootSpeed = 1.1f;
    spokes.shootParticle = fx.muzzle;

    // ---- the brain of it: shots, stages and the movement switch
    Entity& firePoint = gunPoint(boss, "bossFiveFirePoint", {0, -1.35f, 0});
    Entity& firePointThree = gunPoint(boss, "bossFiveFirePointThree", {0.5f, -1.2f, 0}, 8.0f);
    BossFiveShooting& shooting = boss.add<BossFiveShooting>();
    shooting.bulletTemplate = bolt;
    shooting.bulletTemplateTwo = orb;
    shooting.bulletTemplateThree = lance;
    shooting.firePoint = firePoint;
    shooting.firePointThree = firePointThree;
    // The three explosion points are spread over the body, left, upper middle and right, and move
    // with the boss as its children.
    shooting.explosionPoint = child(boss, "explosionPoint", {-1.2f, 0, 0});
    shooting.explosionPointTwo = child(boss, "explosionPointTwo", {0, 0.6f, 0});
    shooting.explosionPointThree = child(boss, "explosionPointThree", {1.2f, 0, 0});
    shooting.bossHealth = health;
    shooting.shootSpeed = 1.3f;
    shooting.shootParticle = fx.muzzle;
    shooting.explosionParticle = fx.bigExplosion;
    shooting.explosionParticleTwo = fx.explosion;
    // These seven are the parts handed over for the stages. The hull and its rim are not among
    // them.
    shooting.brain = brain;
    shooting.vrat = vrat;
    shooting.ramena = ramena;
    shooting.ruke = ruke;
    shooting.rukeDva = rukeDva;
    shooting.vrtuljak = vrtuljak;
    shooting.crveno = crveno;
    // The handles match the stages by name, not by the order in which the components were added,
    // which runs from three to one.
    shooting.movementOne = one;
    shooting.movementTwo = two;
    shooting.movementThree = three;

    bossHealthBar(boss, camera);
    // Comes last, so the whole boss, health bar included, is built in the same way whether it
    // starts switched on or off.
    if (!active) boss.setActive(false);
    // Plain pointers to things the world keeps. They are for wiring by the caller, who must not
    // delete them.
    return BossFive{&boss, &health, &shooting};
}

}  // namespace iw::kit
