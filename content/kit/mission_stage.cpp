/*
 * Sets up the shared frame of a mission in the world: templates, camera, spawners, the pick-up
 * hand-out, the boss background and the boss approach. `missionKit` runs first, as its pick-ups
 * and blast feed `powerUpHandOut` and `bossTriggerAt`, and `topSpawnPoints` makes points that
 * `waveSpawner` can take. The trigger from `bossTriggerAt` is then passed to `approachPanels`,
 * which gives it its panels. The functions share no state beyond the world and these arguments.
 */
#include "content/kit/mission_stage.h"

#include <utility>

#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/math/math.h"
#include "game/mission/boss_bg_scroll.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/player/power_up_spawner.h"
#include "game/presentation/camera_shake.h"

namespace iw::kit {

using glm::vec2;

// Each set is built from those before it: effects, then pick-ups and shots, then the enemy kinds
// that take all three by reference. Moving `kinds` up would dereference pointers that are still
// null.
MissionKit missionKit(World& world) {
    MissionKit k;
    k.fx = std::make_shared<Effects>();
    k.placed = pickUps(*k.fx, false);
    k.dropped = std::make_shared<PickUps>(pickUps(*k.fx, true));
    k.handedOut = std::make_shared<PickUps>(pickUps(*k.fx, true, "HandOut"));
    k.arsenal = std::make_shared<Shots>(shots(*k.fx));
    k.kinds = std::make_shared<Enemies>(enemies(*k.fx, *k.dropped, *k.arsenal));
    k.blast = bombBlast(*k.fx);
    k.shot = playerShot(*k.fx);
    // Without this the effects, pick-ups and shots would die with the caller's `MissionKit`, while
    // templates still refer to them.
    keepAlive(world, {k.fx, k.dropped, k.handedOut, k.kinds, k.arsenal});
    return k;
}

MissionCamera missionCamera(World& world) {
    Entity& rig = world.createEntity("cameraRig");
    rig.transform.setPosition({0, 0, -10});
    Entity& cameraEntity = child(rig, "Main Camera");
    cameraEntity.setTag("MainCamera");
    Camera& camera = cameraEntity.add<Camera>();
    CameraShake& cameraShake = cameraEntity.add<CameraShake>();
    cameraShake.testProperties = shake(0.2f, 0.5f, 0.2f);
    return MissionCamera{&camera, &cameraShake};
}

std::vector<Handle<Entity>> topSpawnPoints(World& world) {
    std::vector<Handle<Entity>> points;
    for (int i = 0; i < 5; ++i) {
        Entity& p = world.createEntity("spawnPoint" + std::to_string(i));
        // Index 0 lands at x = -2, index 2 at 0 and index 4 at 2, one unit apart.
        p.transform.setPosition({-2.0f + 1.0f * float(i), 6.0f, 0});
        points.push_back(p);
    }
    return points;
}

Entity& waveSpawner(World& world, const std::string& name, std::vector<EnemyWaveSpawner::Wave> waves,
                    const std::vector<Handle<Entity>>& points, float pause) {
    Entity& e = world.createEntity(name);
    EnemyWaveSpawner& spawns = e.add<EnemyWaveSpawner>();
    spawns.waves = std::move(waves);
    spawns.spawnPoints = points;
    spawns.timeBetweenWaves = pause;
    return e;
}

void powerUpHandOut(World& world, const PickUps& handedOut) {
    Entity& powerUps = world.createEntity("powerUpSpawner");
    PowerUpSpawner& handOut = powerUps.add<PowerUpSpawner>();
    handOut.powerUpTemplates = {handedOut.heart, handedOut.shot, handedOut.bomb, handedOut.star};
    for (int i = 0; i < 3; ++i) {
        Entity& p = world.createEntity("powerUpPoint" + std::to_string(i));
        // Gives x = -1.5, 0 and 1.5, a little lower than the wave points at y = 6.
        p.transform.setPosition({-1.5f + 1.5f * float(i), 5.8f, 0});
        handOut.spawnPoints.push_back(p);
    }
    handOut.spawnInterval = 18.0f;
}

Entity& bossStrip(World& world, float speed, const std::function<void(Entity& tile, int shade)>& paint) {
    Entity& strip = world.createEntity("bossBG");
    strip.transform.setRotation(euler(-90, 0, 0));
    strip.add<BossBGScroll>().speed = speed;
    // Starts one tile below the strip's origin and ends at 88.2 units. After a slide of almost 49
    // units, tile 4 has come down from 39.2 to about -9.8 and tile 9 to about 39.2, so that
    // stretch stays covered right up to the jump.
    for (int k = -1; k <= 9; ++k) {
        Entity& tile = child(strip, "seaTile" + std::to_string(k + 1), {0, 0, 9.8f * float(k)});
        // Cancels the strip's own -90 degree tilt, so the tile faces as it would without a parent.
        tile.transform.setLocalRotation(euler(90, 0, 0));
        // C++ keeps the sign in `%`, so -1 % 5 is -1; adding 5 first turns that into shade 4.
        // Tiles 4 and 9 get shade 4 as well, and tiles five apart must match for the jump to stay
        // hidden.
        paint(tile, ((k % 5) + 5) % 5);
    }
    return strip;
}

BossTrigger& bossTriggerAt(Entity& layout, PowerAndEnemyScrolling& scrolling, float y, const TemplateRef& blast) {
    Entity& triggerEntity = child(layout, "bossTrigger", {0, y, 0});
    triggerEntity.setTag("BossTrigger");
    triggerEntity.add<BoxCollider2D>(vec2(7.0f, 0.6f), true);
    BossTrigger& trigger = triggerEntity.add<BossTrigger>();
    scrolling.bossTriggerObject = triggerEntity;
    trigger.regularBomb = blast;
    // Stands free of the layout, so the blast point does not move along with the trigger.
    trigger.firePoint = layout.world().createEntity("approachBombPoint");
    trigger.firePoint->transform.setPosition({0, -4.0f, 0});
    return trigger;
}

Entity& approachPanels(Entity& canvas, BossTrigger& trigger, const std::string& completeTitle,
                       const std::string& warning, glm::vec4 warningColor) {
    Entity& missionCompleteIMG = panel(canvas, "missionCompleteIMG", completeTitle, {0, 0, 0, 0.35f});
    // Captured by value in the cue below, which runs only after the panel has been shown.
    Handle<BossTrigger> triggerHandle(trigger);
    CallWhenShown& cue = missionCompleteIMG.add<CallWhenShown>();
    cue.delay = 2.0f;
    cue.action = [triggerHandle] { triggerHandle->callOperation("BossTranstion"); };
    Entity& bossTransition = panel(canvas, "bossTransition", warning, warningColor);
    trigger.missionCompleteIMG = missionCompleteIMG;
    trigger.bossTransition = bossTransition;
    return bossTransition;
}

}  // namespace iw::kit
