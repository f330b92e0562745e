/*
 * Builds two enemies that teleport, the mine one of them lays, and the short flashes both show
 * when they jump. The flashes and the mine are made first, because the later builders copy those
 * template references into their captures. The movement components then receive them and decide
 * when to use them. Tuning is copied too, while effects, drops and shots are held by reference.
 */
#include "content/kit/teleporters.h"

#include "content/kit/enemies.h"
#include "content/kit/widgets.h"
#include "engine/render/visual.h"
#include "game/enemies/enemy_laser.h"
#include "game/enemies/teleporter_enemy.h"
#include "game/enemies/teleporter_ufo.h"
#include "game/presentation/bg_scroll.h"
#include "game/presentation/self_destruct_script.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

TemplateRef timedFlash(const std::string& name, const std::string& spriteId, vec4 color, float size,
                       float seconds, int layer) {
    // Copies every parameter, because the builder can run after this call has returned and its
    // arguments are gone.
    return makeTemplate(name, [=](Entity& root) {
        look(root, Visual::Shape::Circle, color, vec2(size), layer, spriteId);
        root.add<SelfDestructScript>().timeToSelfDestruct = seconds;
    });
}

Teleporters teleporters(const Effects& fx, const PickUps& drops, const Shots& shots, TeleporterTuning tuning) {
    // Red where a teleporter leaves or lands, white where it shows again.
    const TemplateRef warpOut = timedFlash("warpFlash", "ring_warp", {1.0f, 0.23f, 0.16f, 0.35f}, 1.0f, 0.3f);
    const TemplateRef warpIn =
        timedFlash("warpInFlash", "flash_warp_in", {1.0f, 0.91f, 0.88f, 1}, 0.7f, 0.15f);

    Teleporters t;
    t.mine = makeTemplate("phaseMine", [&fx, &drops, &shots, tuning](Entity& root) {
        enemyBody(root, 2, 0.24f, fx, drops);
        root.add<BGScroll>().scrollSpeed = 0.7f;
        look(root, Visual::Shape::Circle, {0.3f, 0.31f, 0.34f, 1}, vec2(0.42f), 9, "mine_body");
        Entity& lamp = child(root, "lamp");
        // The alpha of 1 has no effect here: ring() puts 0.35 in its place.
        ring(lamp, "ring_lamp", {1.0f, 0.25f, 0.19f, 1}, vec2(0.5f), 10);
        laserGun(root, fx, shots.laser, {0, -0.25f, 0}, tuning.mineShotEvery);
        // Lifetime and shot interval work as a pair. By default the shot comes at 2 seconds and a
        // second one would not be due before 4, when the mine goes. Changing only one of them can
        // alter how often a mine fires.
        root.add<SelfDestructScript>().timeToSelfDestruct = tuning.mineLifetime;
    });
    // The two flashes are captured by value because they are locals of this function.
    t.blinker = makeTemplate("blinker", [&fx, &drops, &shots, warpOut, warpIn, tuning](Entity& root) {
        enemyBody(root, 5, 0.34f, fx, drops);
        look(root, Visual::Shape::Circle, {0.71f, 0.74f, 0.78f, 1}, vec2(0.7f), 9, "enemy_blinker");
        Entity& core = child(root, "core");
        look(core, Visual::Shape::Circle, {0.95f, 0.2f, 0.15f, 1}, vec2(0.22f), 10, "blinker_core");
        TeleporterEnemy& jump = root.add<TeleporterEnemy>();
        jump.teleportParticle = warpOut;
        jump.teleportParticleTwo = warpIn;
        jump.bulletTemplate = shots.laser;
        jump.firePoint = gunPoint(root, "firePoint", {0, -0.38f, 0});
        jump.shootParticle = fx.muzzle;
        jump.shootTimeMin = tuning.blinkerShotMin;
        jump.shootTimeMax = tuning.blinkerShotMax;
    });
    // Copies t.mine as it stands at this point, so the mine must be assigned before this line. A
    // reference to t would dangle once the function returns.
    t.phaseSaucer = makeTemplate("phaseSaucer", [&fx, &drops, warpOut, warpIn, mine = t.mine](Entity& root) {
        enemyBody(root, 7, 0.4f, fx, drops);
        look(root, Visual::Shape::Circle, {0.52f, 0.55f, 0.6f, 1}, {0.9f, 0.5f}, 9, "ufo_phase_saucer");
        Entity& dome = child(root, "dome", {0, 0.1f, 0});
        look(dome, Visual::Shape::Circle, {0.85f, 0.25f, 0.2f, 1}, vec2(0.32f), 10, "ufo_phase_saucer_dome");
        Entity& rim = child(root, "rim", {0, -0.08f, 0});
        look(rim, Visual::Shape::Box, {0.32f, 0.34f, 0.38f, 1}, {0.95f, 0.08f}, 10, "ufo_phase_saucer_rim");
        TeleporterUFO& jump = root.add<TeleporterUFO>();
        jump.teleportParticle = warpOut;
        jump.teleportParticleTwo = warpIn;
        jump.layedEgg = mine;
    });
    return t;
}

}  // namespace iw::kit
