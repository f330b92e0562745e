#include "content/kit/mission_parts.h"

#include "content/kit/effects.h"
#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/player/power_up_spawner.h"
#include "game/presentation/camera_shake.h"

namespace iw::kit {

MissionCamera missionCamera(World& world) {
    Entity& rig = world.createEntity("cameraRig");
    rig.transform.setPosition({0, 0, -10});
    Entity& cameraEntity = child(rig, "Main Camera");
    cameraEntity.setTag("MainCamera");
    MissionCamera out{&cameraEntity.add<Camera>(), &cameraEntity.add<CameraShake>()};
    out.shake->testProperties = shake(0.2f, 0.5f, 0.2f);
    return out;
}

std::vector<Handle<Entity>> spawnPoints(World& world, const std::string& name, float y, int count, float stagger) {
    std::vector<Handle<Entity>> points;
    for (int i = 0; i < count; ++i) {
        Entity& p = world.createEntity(name + std::to_string(i));
        const float x = count > 1 ? -2.0f + 4.0f * float(i) / float(count - 1) : 0.0f;
        p.transform.setPosition({x, y + stagger * float(i % 2), 0});
        points.push_back(p);
    }
    return points;
}

Entity& waveSpawner(World& world, const std::string& name, std::vector<EnemyWaveSpawner::Wave> waves,
                    const std::vector<Handle<Entity>>& points, float pause) {
    Entity& e = world.createEntity(name);
    EnemyWaveSpawner& s = e.add<EnemyWaveSpawner>();
    s.waves = std::move(waves);
    s.spawnPoints = points;
    s.timeBetweenWaves = pause;
    return e;
}

void powerUpHandOut(World& world, const PickUps& dropped, float every) {
    Entity& e = world.createEntity("powerUpSpawner");
    PowerUpSpawner& handOut = e.add<PowerUpSpawner>();
    handOut.powerUpTemplates = {dropped.heart, dropped.shot, dropped.bomb, dropped.star};
    for (int i = 0; i < 3; ++i) {
        Entity& p = world.createEntity("powerUpPoint" + std::to_string(i));
        p.transform.setPosition({-1.5f + 1.5f * float(i), 5.8f, 0});
        handOut.spawnPoints.push_back(p);
    }
    handOut.spawnInterval = every;
}

BossTrigger& bossTriggerOn(Entity& layout, PowerAndEnemyScrolling& scrolling, float height, const TemplateRef& blast) {
    Entity& triggerEntity = child(layout, "bossTrigger", {0, height, 0});
    triggerEntity.setTag("BossTrigger");
    triggerEntity.add<BoxCollider2D>(glm::vec2(7.0f, 0.6f), true);
    BossTrigger& trigger = triggerEntity.add<BossTrigger>();
    scrolling.bossTriggerObject = triggerEntity;
    trigger.regularBomb = blast;
    trigger.firePoint = layout.world().createEntity("approachBombPoint");
    trigger.firePoint->transform.setPosition({0, -4.0f, 0});
    return trigger;
}

Entity& approachPanels(Entity& canvas, BossTrigger& trigger, glm::vec4 color) {
    Entity& missionCompleteIMG = panel(canvas, "missionCompleteIMG", "MISSION COMPLETE", {0, 0, 0, 0.35f});
    Handle<BossTrigger> triggerHandle(trigger);
    CallWhenShown& cue = missionCompleteIMG.add<CallWhenShown>();
    cue.delay = 2.0f;
    cue.action = [triggerHandle] { triggerHandle->callOperation("BossTranstion"); };
    Entity& bossTransition = panel(canvas, "bossTransition", "WARNING: BOSS", color);
    trigger.missionCompleteIMG = missionCompleteIMG;
    trigger.bossTransition = bossTransition;
    return bossTransition;
}

}  // namespace iw::kit
