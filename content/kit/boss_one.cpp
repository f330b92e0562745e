/*
 * Assembles the first boss as a tree of entities and wires its components to one another, and
 * holds the body and health bar builders that other bosses reuse. bossBody comes first, because
 * the movement, guns, satellites and sphere are all added to the entity it returns through its
 * health component. That one health component is then handed to the satellite switch and to both
 * satellites. The health bar is left to the caller, since it needs a camera that buildBossOne does
 * not take.
 */
#include "content/kit/boss_one.h"

#include <string>

#include "content/kit/scene_glue.h"
#include "content/kit/shots.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "engine/ui/slider.h"
#include "game/bosses/activate_satelites.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_one_movement.h"
#include "game/bosses/boss_one_shooting.h"
#include "game/bosses/destroy_satelite.h"
#include "game/bosses/floating_health_bar.h"
#include "game/bosses/shut_down_sphere_one.h"
#include "game/enemies/destroyed_by_shield.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;

// buildBossSix starts from this result and finds the hull parts, the satellites and their rings by
// name, so a child renamed here must be renamed there too.
BossOne buildBossOne(World& world, const Effects& fx, const TemplateRef& blast, CameraShake& cameraShake) {
    const TemplateRef volleyBullet = enemyBullet(fx, "bossBullet", 4.0f, 0.26f, false);
    const TemplateRef heavyBullet = enemyBullet(fx, "bossHeavyBullet", 3.0f, 0.5f, true);
    BossOneHealth& bossHealth = bossBody(world, "boss", {0, 3.0f, 0}, 0.9f, 160.0f, fx, blast, cameraShake);
    Entity& boss = bossHealth.entity();
    Entity& bossBody = child(boss, "bossBody");
    look(bossBody, Visual::Shape::Circle, {0.55f, 0.2f, 0.6f, 1}, vec2(1.8f), 9, "boss_one_body");
    Entity& bossWings = child(bossBody, "bossWings", {0, 0.2f, 0});
    look(bossWings, Visual::Shape::Box, {0.4f, 0.15f, 0.45f, 1}, {3.4f, 0.45f}, 8, "boss_one_wings");
    Entity& bossEye = child(bossBody, "bossEye", {0, -0.3f, 0});
    look(bossEye, Visual::Shape::Circle, {1.0f, 0.3f, 0.3f, 1}, vec2(0.45f), 10, "boss_one_eye");

    BossOneMovement& bossMove = boss.add<BossOneMovement>();
    for (int i = 0; i < 10; ++i) {
        Entity& p = world.createEntity("bossPoint" + std::to_string(i));
        // Steps of 7 and 3 share no factor with 10, so the ten points use each column and each row
        // exactly once. Dividing by 9 makes indices 0 to 9 reach both edges: x from -1.6 to 1.6, y
        // from 1.6 to 3.8. Point 0 is (-1.6, 1.6); point 1 takes column 7 and row 3, about (0.89,
        // 2.33).
        const float x = -1.6f + 3.2f * float((i * 7) % 10) / 9.0f;
        const float y = 1.6f + 2.2f * float((i * 3) % 10) / 9.0f;
        p.transform.setPosition({x, y, 0});
        // The points are entities of the world, not children of the boss; as children they would
        // move along with it.
        bossMove.Points.push_back(p);
    }
    bossMove.moveSpeedMin = 1;
    bossMove.moveSpeedMax = 3;
    // Matches the number of points pushed above; change it together with the loop's bound.
    bossMove.pointsIndexMax = 10;

    auto muzzle = [&](Entity& parent, const std::string& name, vec3 local) -> Entity& {
        Entity& m = child(parent, name, local);
        m.transform.setLocalRotation(euler(0, 0, 180));   // bullets fly along their own up: down the screen
        return m;
    };
    BossOneShooting& bossGun = boss.add<BossOneShooting>();
    bossGun.bulletTemplate = volleyBullet;
    bossGun.bulletTemplateTwo = heavyBullet;
    bossGun.firePoint = muzzle(boss, "bossFirePoint", {-0.9f, -0.4f, 0});
    bossGun.firePointTwo = muzzle(boss, "bossFirePointTwo", {0.9f, -0.4f, 0});
    bossGun.firePointThree = muzzle(boss, "bossFirePointThree", {0, -0.9f, 0});
    bossGun.shootSpeed = 1.3f;
    bossGun.shootParticle = fx.muzzle;

    ActivateSatelites& satellites = boss.add<ActivateSatelites>();
    satellites.bossHealth = bossHealth;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        Entity& sat = child(boss, i == 0 ? "sateliteOne" : "sateliteTwo", {side * 1.9f, -0.6f, 0});
        look(sat, Visual::Shape::Circle, {0.9f, 0.5f, 0.95f, 1}, vec2(0.55f), 9, "boss_one_satellite");
        Entity& satRing = child(sat, "ring");
        ring(satRing, "ring_boss_one_satellite", {1.0f, 0.69f, 1.0f, 1}, vec2(0.8f), 10);
        sat.add<DestroySatelite>().bossHealth = bossHealth;
        BossOneShooting& satGun = sat.add<BossOneShooting>();
        satGun.bulletTemplate = volleyBullet;
        // Both slots take the volley bullet, so a satellite has no heavy shot.
        satGun.bulletTemplateTwo = volleyBullet;
        satGun.firePoint = muzzle(sat, "satFirePoint", {-0.15f, -0.3f, 0});
        satGun.firePointTwo = muzzle(sat, "satFirePointTwo", {0.15f, -0.3f, 0});
        satGun.firePointThree = muzzle(sat, "satFirePointThree", {0, -0.35f, 0});
        satGun.shootSpeed = 2.2f;
        (i == 0 ? satellites.sateliteOne : satellites.sateliteTwo) = sat;
    }

    // The boss comes on inside a sphere, which drops when the first satellite comes in.
    Entity& sphere = child(boss, "sphereOne");
    // Alpha 0.18 on layer 11 lets the hull show through the bubble drawn over it.
    look(sphere, Visual::Shape::Circle, {0.6f, 0.85f, 1.0f, 0.18f}, vec2(3.1f), 11, "boss_one_shield_bubble");
    Entity& sphereRim = child(sphere, "rim");
    ring(sphereRim, "ring_boss_one_shield", {0.63f, 0.91f, 1.0f, 1}, vec2(3.1f), 11);
    ShutDownSphereOne& sphereSwitch = boss.add<ShutDownSphereOne>();
    sphereSwitch.sphereOne = sphere;
    // Has to come after the loop, which fills sateliteOne.
    CallWhenShown& dropSphere = satellites.sateliteOne->add<CallWhenShown>();
    // The action runs after this function has returned, so it keeps its own copy of the handle.
    dropSphere.action = [sphereHandle = Handle<ShutDownSphereOne>(sphereSwitch)] {
        sphereHandle->callOperation("ShutDownSphere");
    };
    // The world holds the entity and its health; the struct only points at them.
    return BossOne{&boss, &bossHealth};
}

// Callers get back to the new entity through the returned health's entity(), and may override what
// is set here, as buildBossTwo does with the death shake.
BossOneHealth& bossBody(World& world, const std::string& name, vec3 at, float radius, float maxHealth,
                        const Effects& fx, const TemplateRef& blast, CameraShake& cameraShake) {
    Entity& boss = world.createEntity(name);
    boss.setTag("BossOne");
    boss.transform.setPosition(at);
    boss.add<CircleCollider2D>(radius, true);
    BossOneHealth& health = boss.add<BossOneHealth>();
    health.maxHealth = maxHealth;
    health.impactParticle = fx.bigExplosion;
    health.impactParticleTwo = fx.explosion;
    health.regularBomb = blast;
    health.testProperties = shake(0.5f, 1.5f, 0.5f);
    health.cameraShake = cameraShake;
    // Placed in the world rather than under the boss, so it stays at y -4 wherever the boss has
    // flown; the name prefix tells several bosses' points apart.
    Entity& bombPoint = world.createEntity(name + "BombPoint");
    bombPoint.transform.setPosition({0, -4.0f, 0});
    health.firePoint = bombPoint;
    boss.add<DestroyedByShield>();
    return health;
}

void bossHealthBar(Entity& boss, Camera& camera) {
    Entity& bar = child(boss, "healthBar", {0, -1.25f, 0});
    Slider& barSlider = bar.add<Slider>();
    barSlider.rect = at(540, 1700, 320, 26);
    barSlider.fillColor = {0.95f, 0.2f, 0.3f, 1};
    // The bar only displays health, so it must not react to input.
    barSlider.interactable = false;
    barSlider.setValue(1.0f);
    FloatingHealthBar& healthBar = bar.add<FloatingHealthBar>();
    healthBar.slider = barSlider;
    healthBar.camera = camera;
    healthBar.target = boss;
    healthBar.offset = {0, -1.25f, 0};   // below the boss, clear of the heart row
    bar.add<CanvasFollow>().widget = barSlider;
}

}  // namespace iw::kit
