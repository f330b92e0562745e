#include "content/kit/boss_six.h"

#include <string>

#include "content/kit/boss_one.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/render/visual.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_one_shooting.h"
#include "game/enemies/circular_fire_patern_two.h"
#include "game/enemies/ground_enemy_shooting.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

constexpr vec4 kSteel{0.5f, 0.53f, 0.58f, 1};
constexpr vec4 kDarkSteel{0.3f, 0.32f, 0.36f, 1};
constexpr vec4 kAlertRed{0.95f, 0.16f, 0.12f, 1};

// A part of the first boss re-plated: its flat colour and its sprite.
void recolour(Entity* e, vec4 color, const std::string& spriteId) {
    if (e)
        if (Visual* v = e->get<Visual>()) {
            v->color = color;
            v->sprite = spriteId;
        }
}

}  // namespace

BossSix buildBossSix(World& world, const Effects& fx, const Shots& shots, const TemplateRef& blast,
                     CameraShake& cameraShake, Camera& camera, bool active) {
    const BossOne base = buildBossOne(world, fx, blast, cameraShake);
    Entity& boss = *base.entity;
    boss.setName("warden");
    base.health->maxHealth = 240.0f;

    // The first boss's hull, re-plated.
    Entity* body = boss.findChild("bossBody");
    recolour(body, kSteel, "boss_six_body");
    recolour(body->findChild("bossWings"), kDarkSteel, "boss_six_wings");
    recolour(body->findChild("bossEye"), kAlertRed, "boss_six_eye");
    for (float side : {-1.0f, 1.0f}) {
        Entity& fin = child(*body, side < 0 ? "finLeft" : "finRight", {side * 1.35f, 0.45f, 0});
        fin.transform.setLocalRotation(euler(0, 0, side * 30.0f));
        look(fin, Visual::Shape::Triangle, kDarkSteel, {0.5f, 0.8f}, 8, "boss_six_fin");
        Entity& lamp = child(*body, side < 0 ? "lampLeft" : "lampRight", {side * 1.5f, 0.2f, 0});
        look(lamp, Visual::Shape::Circle, kAlertRed, vec2(0.2f), 10, "boss_six_lamp");
    }

    // The first boss's pace between waypoints and at the main gun; the weight of the fight is in
    // what it adds.
    boss.get<BossOneShooting>()->shootSpeed = 1.3f;

    // An aimed turret under the eye, firing from the start.
    Entity& turret = child(boss, "wardenTurret", {0, -0.55f, 0});
    look(turret, Visual::Shape::Circle, kDarkSteel, vec2(0.45f), 11, "boss_six_turret");
    Entity& barrel = child(turret, "barrel", {0, -0.3f, 0});
    look(barrel, Visual::Shape::Box, {0.18f, 0.18f, 0.2f, 1}, {0.12f, 0.4f}, 11, "boss_six_barrel");
    GroundEnemyShooting& aimed = turret.add<GroundEnemyShooting>();
    aimed.bullet = shots.aimed;
    aimed.bulletPos = child(turret, "bulletPos", {0, -0.5f, 0});
    aimed.timerCount = 2.8f;
    aimed.rotationModifier = -90.0f;
    aimed.shootParticle = fx.muzzle;

    // The satellites fire quicker; the second one brings a spiral of round bullets with it.
    for (const char* name : {"sateliteOne", "sateliteTwo"}) {
        Entity* sat = boss.findChild(name);
        recolour(sat, kSteel, "boss_six_satellite");
        if (Visual* ring = sat->findChild("ring")->get<Visual>()) {
            ring->sprite = "ring_alert";
            ring->color = vec4(0.95f, 0.29f, 0.23f, 0.35f);
        }
        sat->get<BossOneShooting>()->shootSpeed = 1.8f;
    }
    Entity& spiral = child(*boss.findChild("sateliteTwo"), "spiralCore");
    look(spiral, Visual::Shape::Circle, kAlertRed, vec2(0.25f), 11, "boss_six_spiral_core");
    CircularFirePaternTwo& spray = spiral.add<CircularFirePaternTwo>();
    spray.setAngle = 31.0f;
    spray.fireRate = 0.35f;

    bossHealthBar(boss, camera);
    if (!active) boss.setActive(false);
    return BossSix{&boss, base.health};
}

}  // namespace iw::kit
