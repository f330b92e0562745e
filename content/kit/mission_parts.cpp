/*
 * Builds parts of a mission scene and wires them together; the behaviour itself is left to the
 * components attached here. The templates can feed the later builders: a blast for bossTrigger, a
 * pick-up set for powerUpHandOut. The trigger that bossTrigger returns is then given to
 * approachPanels, which fills in its two banners, and the points from spawnPoints go to
 * waveSpawner. Entities are created in the world, so callers get references and handles to them,
 * not ownership.
 */
#include "content/kit/mission_parts.h"

#include <utility>

#include "content/kit/effects.h"
#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/visual.h"
#include "game/mission/boss_bg_scroll.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/player/power_up_spawner.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/light_dimmer.h"

namespace iw::kit {

using glm::vec2;
using glm::vec4;

MissionTemplates missionTemplates(World& world) {
    MissionTemplates t;
    // The effects come first because every later set is built from them; the enemies also need the
    // drops and the shots, so they follow both.
    t.fx = std::make_shared<Effects>();
    t.placed = pickUps(*t.fx, false);
    t.dropped = std::make_shared<PickUps>(pickUps(*t.fx, true));
    t.handedOut = std::make_shared<PickUps>(pickUps(*t.fx, true, "HandOut"));
    t.arsenal = std::make_shared<Shots>(shots(*t.fx));
    t.kinds = std::make_shared<Enemies>(enemies(*t.fx, *t.dropped, *t.arsenal));
    t.blast = bombBlast(*t.fx);
    t.shot = playerShot(*t.fx);
    t.missile = playerMissile(*t.fx);
    // Templates can hold references into these sets, so the scene shares ownership and they
    // outlive the returned struct.
    keepAlive(world, {t.fx, t.dropped, t.handedOut, t.kinds, t.arsenal});
    return t;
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

// The trigger is a child of the layout, so `y` is local to it and the trigger moves with it. The
// fire point is a separate root entity and stays at y -4 however the layout moves. The banners
// remain unset until approachPanels.
BossTrigger& bossTrigger(Entity& layout, PowerAndEnemyScrolling& scrolling, float y,
                         const TemplateRef& blast) {
    Entity& triggerEntity = child(layout, "bossTrigger", {0, y, 0});
    triggerEntity.setTag("BossTrigger");
    triggerEntity.add<BoxCollider2D>(vec2(7.0f, 0.6f), true);
    BossTrigger& trigger = triggerEntity.add<BossTrigger>();
    scrolling.bossTriggerObject = triggerEntity;
    trigger.regularBomb = blast;
    trigger.firePoint = layout.world().createEntity("approachBombPoint");
    trigger.firePoint->transform.setPosition({0, -4.0f, 0});
    return trigger;
}

std::vector<Handle<Entity>> spawnPoints(World& world, const std::string& name, float y, int count,
                                        float stagger) {
    std::vector<Handle<Entity>> points;
    for (int i = 0; i < count; ++i) {
        Entity& p = world.createEntity(name + std::to_string(i));
        // Spreads the points evenly from x -2 to 2: five land on -2, -1, 0, 1 and 2. A single
        // point sits at 0, which also avoids dividing by zero.
        const float x = count > 1 ? -2.0f + 4.0f * float(i) / float(count - 1) : 0.0f;
        // Odd points are shifted by `stagger`: with y 6 and stagger 0.5, the heights run 6, 6.5,
        // 6.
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

void powerUpHandOut(World& world, const PickUps& pickUps, float interval) {
    Entity& powerUps = world.createEntity("powerUpSpawner");
    PowerUpSpawner& handOut = powerUps.add<PowerUpSpawner>();
    handOut.powerUpTemplates = {pickUps.heart, pickUps.shot, pickUps.bomb, pickUps.star};
    for (int i = 0; i < 3; ++i) {
        Entity& p = world.createEntity("powerUpPoint" + std::to_string(i));
        // Three points at x -1.5, 0 and 1.5, all at the same height.
        p.transform.setPosition({-1.5f + 1.5f * float(i), 5.8f, 0});
        handOut.spawnPoints.push_back(p);
    }
    handOut.spawnInterval = interval;
}

Entity& approachPanels(Entity& canvas, BossTrigger& trigger, vec4 warningColor, const std::string& completeTitle,
                       const std::string& warning) {
    // Banners, not panels: the fight goes on under them, so presses reach the controls.
    Entity& missionCompleteIMG = banner(canvas, "missionCompleteIMG", completeTitle, {0, 0, 0, 0.35f});
    Handle<BossTrigger> triggerHandle(trigger);
    // The cue sits on the completion banner itself, so showing that banner is what leads on to the
    // trigger's next operation.
    CallWhenShown& cue = missionCompleteIMG.add<CallWhenShown>();
    cue.delay = 2.0f;
    cue.action = [triggerHandle] { triggerHandle->callOperation("BossTranstion"); };
    Entity& bossTransition = banner(canvas, "bossTransition", warning, warningColor);
    trigger.missionCompleteIMG = missionCompleteIMG;
    trigger.bossTransition = bossTransition;
    return bossTransition;
}

Entity& bossStrip(World& world, float speed, const std::function<void(Entity& tile, int shade)>& paint) {
    Entity& strip = world.createEntity("bossBG");
    // The strip's -90 degree turn maps a tile's local z onto world y, so the tiles stack upwards
    // 9.8 apart, from -9.8 to 88.2 before any scrolling. Each tile's own +90 turn cancels the
    // strip's, leaving it facing as if unrotated.
    strip.transform.setRotation(euler(-90, 0, 0));
    strip.add<BossBGScroll>().speed = speed;
    for (int k = -1; k <= 9; ++k) {
        Entity& tile = child(strip, "seaTile" + std::to_string(k + 1), {0, 0, 9.8f * float(k)});
        tile.transform.setLocalRotation(euler(90, 0, 0));
        // Keeps the shade within 0 to 4 even for the negative first index, where C++'s remainder
        // is negative: k = -1 gives (-1 + 5) % 5 = 4, and k = 5 gives 0.
        paint(tile, ((k % 5) + 5) % 5);
    }
    return strip;
}

// The dimmer and the shade both point at the same light, which links the two. The shade takes only
// the red, green and blue of `shadeColor`; its alpha is ignored and starts at 0, so the box is
// invisible at first.
LightDimmer& dimmingSun(World& world, vec4 shadeColor) {
    Entity& sun = world.createEntity("directionalLight");
    Light& sunLight = sun.add<Light>();
    LightDimmer& dimmer = sun.add<LightDimmer>();
    dimmer.directionalLight = sunLight;
    Entity& shadeEntity = world.createEntity("lightShade");
    look(shadeEntity, Visual::Shape::Box, vec4(shadeColor.x, shadeColor.y, shadeColor.z, 0.0f), {8.0f, 12.0f},
         35);
    shadeEntity.add<LightShade>().light = sunLight;
    return dimmer;
}

}  // namespace iw::kit
