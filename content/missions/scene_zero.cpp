#include "content/missions/missions.h"

#include <array>
#include <memory>
#include <string>

#include "content/kit/effects.h"
#include "content/kit/mission_frame.h"
#include "content/kit/mission_parts.h"
#include "content/kit/scene_glue.h"
#include "content/kit/ship.h"
#include "content/kit/shots.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/visual.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/big_helivcopter_movement.h"
#include "game/enemies/enemy_health.h"
#include "game/mission/aim_here_off_on.h"
#include "game/mission/baloon_end_trigger.h"
#include "game/mission/baloon_manager.h"
#include "game/mission/baloon_trigger.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/mission/rame_desno.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/tutorial_script.h"
#include "game/mission/zeppelin_script.h"
#include "game/player/bomb_up.h"
#include "game/player/health_manager.h"
#include "game/player/player_missile.h"
#include "game/presentation/bg_scroll.h"
#include "game/presentation/camera_shake.h"

namespace iw::content {

using namespace kit;

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// A tutorial panel that the director switches on when the scene starts: it comes into view only
// when its animation is enabled. Returns the content entity that holds what it draws.
Entity& animatedPanel(Entity& canvas, const std::string& name, const char* tag, const std::string& title,
                      const std::string& text, SpriteAnimator*& animator) {
    Entity& e = child(canvas, name);
    if (tag) e.setTag(tag);
    animator = &e.add<SpriteAnimator>();
    animator->setEnabled(false);
    Entity& content = child(e, name + "Content");
    image(content, at(540, 1000, 960, 700), kPanelColor);
    label(content, name + "Title", at(540, 1240, 900, 110), title, 64, {1.0f, 0.9f, 0.3f, 1});
    label(content, name + "Text", at(540, 1090, 900, 160), text, 40);
    content.setActive(false);
    ShowWithAnimator& reveal = e.add<ShowWithAnimator>();
    reveal.animator = *animator;
    reveal.content = content;
    return content;
}

// One balloon of a group; it leaves the scene once it has drifted off the bottom.
void balloon(Entity& group, vec3 local, const TemplateRef& burst) {
    Entity& b = child(group, "baloon", local);
    b.setTag("Baloon");
    b.add<CircleCollider2D>(0.4f, true);
    b.add<BaloonManager>().impactParticle = burst;
    b.add<LeaveScreen>();
    look(b, Visual::Shape::Circle, {1.0f, 0.35f, 0.45f, 1}, {0.7f, 0.8f}, 12, "balloon");
    Entity& string = child(b, "string", {0, -0.55f, 0});
    look(string, Visual::Shape::Box, {0.9f, 0.9f, 0.9f, 0.7f}, {0.03f, 0.35f}, 11, "balloon_string");
}

}  // namespace

// The training flight: the ship flies a scrolling field with four stations (first balloons, the
// balloon-end stop, the second balloons with the bomb, the zeppelin) and ends on the mission's
// victory panel, which opens zone One.
void buildSceneZero(World& world, const ZoneLinks& links) {
    auto fx = std::make_shared<Effects>();
    soundRegistry(world, {"Button", "Theme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "Menu",
                          "EnemyExplode", "EnemyHit", "LifeUp", "BombUp", "Special", "Balloon"});
    const TemplateRef blast = bombBlast(*fx);
    const TemplateRef shot = playerShot(*fx);
    const TemplateRef missile = playerMissile(*fx);
    const TemplateRef burst = effect("baloonBurst", {1.0f, 0.5f, 0.6f, 0.8f}, 0.7f, 0.3f, 2.0f);
    keepAlive(world, {fx});

    CameraShake& cameraShake = *missionCamera(world).shake;

    // The ship comes before the director, which finds its gun when the scene starts.
    const Ship s = buildShip(world, fx, shot, missile, blast, cameraShake);

    // First seconds of training: arrows either side of the ship point up the field (the guns aim
    // where the ship flies), then go for good.
    Entity& aimHint = world.createEntity("aimHere");
    Entity& arrows = child(*s.entity, "aimHereStrelice");
    for (float x : {-0.55f, 0.55f}) {
        Entity& arrow = child(arrows, x < 0 ? "leftArrow" : "rightArrow", {x, 0.6f, 0});
        look(arrow, Visual::Shape::Triangle, {1.0f, 0.95f, 0.5f, 0.85f}, {0.28f, 0.4f}, 25, "hint_arrow");
    }
    aimHint.add<AimHereOffOn>().aimHereStrelice = arrows;
    // A soft glow that settles on the ship's right wing, where its shots leave from. Both ride on
    // the ship, so they go when it goes and the follower never looks for a target that is gone.
    child(*s.entity, "rightWing", {0.45f, 0.1f, 0}).setTag("RameDesno");
    Entity& glow = child(*s.entity, "wingGlow");
    look(glow, Visual::Shape::Circle, {0.7f, 0.95f, 1.0f, 0.3f}, {0.35f, 0.35f}, 4, "glow_wing");
    glow.add<RameDesno>();

    // No layout and no boss approach in training: an empty layout the ship's health keeps
    // running, with a trigger that nothing reaches, and a boss that never enters.
    Entity& layout = world.createEntity("layout");
    PowerAndEnemyScrolling& scrolling = layout.add<PowerAndEnemyScrolling>();
    s.health->scrolling = scrolling;
    Entity& triggerEntity = child(layout, "bossTrigger");
    BossTrigger& trigger = triggerEntity.add<BossTrigger>();
    scrolling.bossTriggerObject = triggerEntity;
    trigger.regularBomb = blast;
    for (Handle<Entity> BossTrigger::*field :
         {&BossTrigger::enemySpawnerOne, &BossTrigger::enemySpawnerTwo, &BossTrigger::enemySpawnerThree,
          &BossTrigger::firePoint, &BossTrigger::bossOneMockUp, &BossTrigger::missionCompleteIMG,
          &BossTrigger::bossTransition, &BossTrigger::clouds, &BossTrigger::bossBG})
        trigger.*field = child(layout, "unused");
    Entity& boss = world.createEntity("boss");
    boss.setTag("BossOne");
    BossOneHealth& bossHealth = boss.add<BossOneHealth>();
    bossHealth.maxHealth = 1.0f;
    trigger.boss = boss;
    boss.setActive(false);

    Entity& canvas = world.createEntity("canvas");
    const Frame frame = missionFrame(world, canvas, s, bossHealth,
                                     {"TRAINING", "Fly through the stations and follow the panels",
                                      links.sceneToGoNext, links.next});
    SceneOneManager& manager = *frame.manager;
    Handle<SceneOneManager> m(manager);
    // The mission manager leaves the control choice to training: the director opens it for a first flight.
    manager.chooseControlIMG->setActive(false);
    World* w = &world;

    // The director, then the field it watches.
    Entity& directorEntity = world.createEntity("tutorialScript");
    TutorialScript& director = directorEntity.add<TutorialScript>();
    Handle<TutorialScript> d(director);

    Entity& background = world.createEntity("Background");
    background.setTag("Background");
    BGScroll& bgScroll = background.add<BGScroll>();
    bgScroll.scrollSpeed = 1.0f;
    const std::array<vec4, 3> ground{{{0.14f, 0.3f, 0.2f, 1}, {0.16f, 0.33f, 0.19f, 1}, {0.13f, 0.28f, 0.22f, 1}}};
    for (int i = 0; i < 9; ++i) {
        Entity& tile = child(background, "fieldTile" + std::to_string(i), {0, -4.8f + 9.6f * float(i), 0});
        look(tile, Visual::Shape::Box, ground[std::size_t(i % 3)], {6.2f, 9.7f}, -100, "tile_zero_field");
        for (int k = 0; k < 3; ++k) {
            const float x = -2.0f + 2.0f * float((k + i) % 3);
            Entity& patch = child(tile, "patch" + std::to_string(k), {x, -3.0f + 3.0f * float(k), 0});
            look(patch, Visual::Shape::Box,
                 ground[std::size_t((i + k + 1) % 3)] * vec4(1.2f, 1.2f, 1.1f, 1.0f), {1.2f, 1.5f}, -99,
                 "tile_zero_patch");
        }
    }
    // The stations' markers on the field: a line across where each one stops the flight.
    auto station = [&](const std::string& name, float y) -> Entity& {
        Entity& zone = child(background, name, {0, y, 0});
        zone.add<BoxCollider2D>(vec2(12.0f, 0.4f), true);
        Entity& line = child(zone, "marker");
        look(line, Visual::Shape::Box, {1.0f, 1.0f, 1.0f, 0.25f}, {6.2f, 0.08f}, -90, "marker_line");
        return zone;
    };
    Entity& firstZone = station("baloonTriggerZone", 4.0f);
    BaloonTrigger& baloonTrigger = firstZone.add<BaloonTrigger>();
    baloonTrigger.bgScroll = bgScroll;
    Handle<BaloonTrigger> firstStation(baloonTrigger);
    // Reached after the second group has gone past the ship.
    station("zeppelinZone", 34.0f).add<ZeppelinScript>();

    Entity& spawnPoint = world.createEntity("baloonSpawnPoint");
    spawnPoint.transform.setPosition({0, 6.5f, 0});

    // The first group is to be flown past: balloons either side of the ship's lane, and the
    // balloon-end station above them, which takes the group away.
    TemplateRef groupOne = makeTemplate("baloonHolder", [burst](Entity& group) {
        group.add<BGScroll>().scrollSpeed = 1.0f;
        for (int row = 0; row < 3; ++row)
            for (float side : {-1.0f, 1.0f})
                balloon(group, {side * (1.7f + 0.2f * float(row % 2)), 2.0f * float(row), 0}, burst);
        Entity& endZone = child(group, "baloonEndZone", {0, 6.0f, 0});
        endZone.add<BoxCollider2D>(vec2(12.0f, 0.4f), true);
        endZone.add<BaloonEndTrigger>().baloonHolder = group;
        Entity& line = child(endZone, "marker");
        look(line, Visual::Shape::Box, {1.0f, 0.9f, 0.3f, 0.3f}, {6.2f, 0.08f}, -90, "marker_line_gold");
    });
    // The second group sits in the ship's lane: the bomb clears it.
    TemplateRef groupTwo = makeTemplate("baloonHolderTwo", [burst](Entity& group) {
        group.add<BGScroll>().scrollSpeed = 1.0f;
        balloon(group, {0, 0, 0}, burst);
        balloon(group, {-0.6f, 0.9f, 0}, burst);
        balloon(group, {0.6f, 0.9f, 0}, burst);
    });

    // The zeppelin waits above the screen until its station releases it onto its route.
    Entity& zeppelin = world.createEntity("zeppelin");
    zeppelin.setTag("Enemy");
    zeppelin.transform.setPosition({-2.26f, 7.2f, 0});
    zeppelin.add<CircleCollider2D>(0.65f, true);
    EnemyHealth& zeppelinHealth = zeppelin.add<EnemyHealth>();
    zeppelinHealth.health = 20;
    zeppelinHealth.impactParticle = fx->bigExplosion;
    BigHelivcopterMovement& zeppelinMovement = zeppelin.add<BigHelivcopterMovement>();
    zeppelinMovement._MovementSpeed = 1.5f;
    look(zeppelin, Visual::Shape::Circle, {0.7f, 0.7f, 0.75f, 1}, {1.8f, 0.8f}, 9, "zeppelin");
    Entity& gondola = child(zeppelin, "gondola", {0, -0.4f, 0});
    look(gondola, Visual::Shape::Box, {0.35f, 0.3f, 0.3f, 1}, {0.5f, 0.2f}, 10, "zeppelin_gondola");

    // ---- the training's panels, over the mission's own and under its pause panel
    Entity& stations = *frame.scenePanels;
    Entity& upitnikIMG = panel(stations, "upitnikIMG", "FIRST FLIGHT?");
    label(upitnikIMG, "upitnikText", at(540, 1120, 960, 260),
          "Pick a control scheme, then press start.\nFly into each station and read its panel.", 40);
    button(upitnikIMG, "upitnikBTN", at(540, 420, 420, 120), "GOT IT", [d] { d->UgasitiUpitnikIMG(); });

    Entity& baloonTrigeredIMG = panel(stations, "baloonTrigeredIMG", "BALLOONS AHEAD", {0, 0, 0, 0.35f});
    label(baloonTrigeredIMG, "baloonTrigeredText", at(540, 1120, 960, 160),
          "Your gun is off. Fly between the balloons:\ntouching one ends the flight.", 40);
    button(baloonTrigeredIMG, "baloonContinueBTN", at(540, 900, 420, 130), "GO", [firstStation, d] {
        firstStation->ContinueScroll();
        d->BaloonsTriger();
    });
    baloonTrigger.baloonTrigeredIMG = baloonTrigeredIMG;

    SpriteAnimator* hitAnim = nullptr;
    SpriteAnimator* endAnim = nullptr;
    SpriteAnimator* zeppelinAnim = nullptr;
    SpriteAnimator* endOfTrainingAnim = nullptr;
    Entity& hitContent = animatedPanel(stations, "baloonHitIMG", "BaloonHitIMG", "BALLOON HIT",
                                       "The flight is over. Try again?", hitAnim);
    button(hitContent, "baloonHitRetryBTN", at(540, 900, 420, 130), "RETRY", [m, w] {
        m->RetryLevel();
        w->loadSceneAsync(w->activeSceneName());
    });
    button(hitContent, "baloonHitMenuBTN", at(540, 740, 420, 110), "MAIN MENU", [m] { m->MainMenu(); });
    Entity& endContent = animatedPanel(stations, "baloonEndIMG", "BalloonEndIMG", "WELL FLOWN",
                                       "More balloons in your lane now.\nDrop a bomb: B or the orange button.",
                                       endAnim);
    button(endContent, "baloonEndBTN", at(540, 900, 420, 130), "GO", [d] { d->BaloonsSecondWave(); });
    Entity& zeppelinContent = animatedPanel(stations, "zeppelinIMG", "Zeppellin", "ZEPPELIN",
                                            "Your gun is live: it fires on its own.\nLine up and shoot it down.",
                                            zeppelinAnim);
    button(zeppelinContent, "zeppelinBTN", at(540, 900, 420, 130), "ATTACK", [d] { d->ActivateZeppelin(); });
    Entity& tutorialEndContent = animatedPanel(stations, "tutorialEndIMG", nullptr, "TRAINING COMPLETE",
                                               "", endOfTrainingAnim);
    Entity& tutorialEndText = child(tutorialEndContent, "tutorialEndText");
    label(tutorialEndText, "tutorialEndTextLine", at(540, 1090, 900, 160), "You are ready for zone One.", 44);
    button(tutorialEndContent, "tutorialEndBTN", at(540, 900, 420, 130), "CONTINUE", [d] { d->TrainingEnded(); });

    director.chooseControlIMG = manager.chooseControlIMG;
    director.bgScroll = bgScroll;
    director.background = background;
    director.baloonTrigeredIMG = baloonTrigeredIMG;
    director.baloonHolder = groupOne;
    director.baloonHitIMG = *hitContent.parent();
    director.baloonEndIMG = *endContent.parent();
    director.baloonHolderTwo = groupTwo;
    director.zeppelinIMG = *zeppelinContent.parent();
    director.baloonSpawnPoint = spawnPoint;
    director.anim = *hitAnim;
    director.animEnd = *endAnim;
    director.animThree = *zeppelinAnim;
    director.zeppelinMovement = zeppelinMovement;
    director.zeppelin = zeppelin;
    director.tutorialEndIMG = *tutorialEndContent.parent();
    director.animFour = *endOfTrainingAnim;
    director.bossDefeatIMG = manager.bossDefeatIMG;
    director.bombButton = *frame.bombButton;
    director.tutorialEndText = tutorialEndText;
    director.upitnikIMG = upitnikIMG;
}

}  // namespace iw::content
