/*
 * Builds the entities and templates that missions have in common and leaves them in the world for
 * a scene to wire up. The kit comes first, since its blast goes into the boss trigger and its
 * handed-out pick-ups into the hand-out, while `markers` makes the spawn points that the wave
 * spawner and the hand-out take. `approachPanels` runs after `layoutBossTrigger`, because it fills
 * in the two panel fields of that trigger.
 */
#include "content/kit/mission_pieces.h"

#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/visual.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/player/power_up_spawner.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/light_dimmer.h"

namespace iw::kit {

// Build order matters: the effects come first because each later set takes them by reference, and
// the drops and shots must exist before the enemy kinds that use them. These objects live on the
// heap, so returning `k` does not move what the templates refer to.
MissionKit missionKit(World& world) {
    MissionKit k;
    k.fx = std::make_shared<Effects>();
    k.placed = pickUps(*k.fx, false);
    k.dropped = std::make_shared<PickUps>(pickUps(*k.fx, true));
    // The suffix gives names such as "heartUpHandOut", apart from "heartUpDrop" and the placed
    // "heartUp".
    k.handedOut = std::make_shared<PickUps>(pickUps(*k.fx, true, "HandOut"));
    k.shots = std::make_shared<Shots>(shots(*k.fx));
    k.kinds = std::make_shared<Enemies>(enemies(*k.fx, *k.dropped, *k.shots));
    k.blast = bombBlast(*k.fx);
    k.shot = playerShot(*k.fx);
    k.missile = playerMissile(*k.fx);
    // The scene shares ownership, so the captured references outlive the caller's `MissionKit`.
    // `placed` is left out because no template built here refers to it.
    keepAlive(world, {k.fx, k.dropped, k.handedOut, k.kinds, k.shots});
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

// The markers all get the same name, so callers tell them apart by position in the result, which
// follows `xs`: {-1, 1} with `y` 6 gives (-1, 6, 0), then (1, 6, 0). An empty `xs` gives an empty
// result.
std::vector<Handle<Entity>> markers(World& world, const std::string& name, const std::vector<float>& xs,
                                    float y) {
    std::vector<Handle<Entity>> out;
    for (float x : xs) {
        Entity& p = world.createEntity(name);
        p.transform.setPosition({x, y, 0});
        out.push_back(p);
    }
    return out;
}

Entity& waveSpawner(World& world, const std::string& name, std::vector<EnemyWaveSpawner::Wave> waves,
                    const std::vector<Handle<Entity>>& points, float pause) {
    Entity& e = world.createEntity(name);
    EnemyWaveSpawner& spawner = e.add<EnemyWaveSpawner>();
    spawner.waves = std::move(waves);
    spawner.spawnPoints = points;
    spawner.timeBetweenWaves = pause;
    return e;
}

BossTrigger& layoutBossTrigger(World& world, Entity& layout, PowerAndEnemyScrolling& scrolling, float y,
                               const TemplateRef& blast) {
    Entity& triggerEntity = child(layout, "bossTrigger", {0, y, 0});
    triggerEntity.setTag("BossTrigger");
    triggerEntity.add<BoxCollider2D>(glm::vec2(7.0f, 0.6f), true);
    BossTrigger& trigger = triggerEntity.add<BossTrigger>();
    scrolling.bossTriggerObject = triggerEntity;
    trigger.regularBomb = blast;
    // Created in the world and not under the layout, so it keeps its place on the screen when the
    // layout moves.
    trigger.firePoint = world.createEntity("approachBombPoint");
    trigger.firePoint->transform.setPosition({0, -4.0f, 0});
    return trigger;
}

void powerUpHandOut(World& world, const PickUps& handedOut, const std::vector<Handle<Entity>>& points,
                    float interval) {
    PowerUpSpawner& handOut = world.createEntity("powerUpSpawner").add<PowerUpSpawner>();
    handOut.powerUpTemplates = {handedOut.heart, handedOut.shot, handedOut.bomb, handedOut.star};
    handOut.spawnPoints = points;
    handOut.spawnInterval = interval;
}

void approachPanels(World& world, Entity& canvas, BossTrigger& trigger, glm::vec3 shade) {
    Entity& missionCompleteIMG = panel(canvas, "missionCompleteIMG", "MISSION COMPLETE", {0, 0, 0, 0.35f});
    // The cue fires after this function has returned, so it holds a handle to the trigger and not
    // the reference parameter.
    Handle<BossTrigger> triggerHandle(trigger);
    CallWhenShown& cue = missionCompleteIMG.add<CallWhenShown>();
    cue.delay = 2.0f;
    cue.action = [triggerHandle] { triggerHandle->callOperation("BossTranstion"); };
    Entity& bossTransition = panel(canvas, "bossTransition", "WARNING: BOSS", {0.3f, 0.0f, 0.05f, 0.6f});
    Entity& sun = world.createEntity("directionalLight");
    Light& light = sun.add<Light>();
    LightDimmer& dimmer = sun.add<LightDimmer>();
    dimmer.directionalLight = light;
    Entity& shadeEntity = world.createEntity("lightShade");
    look(shadeEntity, Visual::Shape::Box, {shade, 0.0f}, {8.0f, 12.0f}, 35);
    // The shade watches the same light that the dimmer changes, which is what brings it up from
    // the zero alpha it starts with.
    shadeEntity.add<LightShade>().light = light;
    Handle<LightDimmer> dimmerHandle(dimmer);
    CallWhenShown& dusk = bossTransition.add<CallWhenShown>();
    dusk.delay = 0.5f;
    dusk.action = [dimmerHandle] { dimmerHandle->IsDimmed(); };
    trigger.missionCompleteIMG = missionCompleteIMG;
    trigger.bossTransition = bossTransition;
}

}  // namespace iw::kit
