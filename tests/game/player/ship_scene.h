#pragma once
// A small mission scene around the player's ship, for the movement, roll and gun tests: the sound
// registry, a portrait camera, the ship with its health, both movement schemes and the roll, and
// the bits of scene the health component needs to take a real hit. Only one lives at a time: the
// sound registry is one per run.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/silent_audio.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_animator.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/player/barrel_rool.h"
#include "game/player/health_manager.h"
#include "game/player/new_player_movement.h"
#include "game/player/olayer_start_position.h"
#include "game/player/player_movement.h"
#include "game/presentation/camera_shake.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {

inline constexpr float kFrame = 1.0f / 30.0f;

struct ShipOptions {
    bool freeRoam = true;       // which movement scheme starts enabled
    bool leftRight = false;
    float coolDown = 1.0f;
};

struct ShipScene {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    Camera* camera = nullptr;
    Entity* ship = nullptr;
    Entity* model = nullptr;      // the banking model, a child of the ship
    Entity* thrust = nullptr;
    Entity* arrowLeft = nullptr;
    Entity* arrowRight = nullptr;
    HealthManager* health = nullptr;
    PlayerMovement* roam = nullptr;
    NewPlayerMovement* leftRight = nullptr;
    BarrelRool* roll = nullptr;
    SpriteAnimator* animator = nullptr;

    // `alsoBuild` adds more to the scene before any creation hook runs.
    explicit ShipScene(ShipOptions o = {}, const std::function<void(ShipScene&)>& alsoBuild = {}) {
        World::BuildScope scope(w);
        makeSceneManager(w, {"PlayerHit", "EnemyHit", "ShieldHit"});

        Entity& cam = w.createEntity("Main Camera");
        cam.setTag("MainCamera");
        cam.transform.setPosition({0, 0, -10});
        camera = &cam.add<Camera>();
        cam.add<CameraShake>();

        // The layout scroller the health component drives; its boss trigger stays asleep.
        Entity& trigger = w.createEntity("BossTrigger");
        trigger.add<BossTrigger>();
        trigger.setActive(false);
        Entity& layout = w.createEntity("Layout");
        auto& scrolling = layout.add<PowerAndEnemyScrolling>();
        scrolling.bossTriggerObject = &trigger;

        ship = &w.createEntity("Ship");
        ship->setTag("Player");
        ship->transform.setPosition({0, -3.4f, 0});
        ship->add<Rigidbody2D>().setBodyType(BodyType::Kinematic);
        ship->add<CircleCollider2D>(0.3f, true);
        model = &w.createEntity("Model", ship);
        thrust = &w.createEntity("Thrust", ship);
        arrowLeft = &w.createEntity("ArrowLeft");
        arrowRight = &w.createEntity("ArrowRight");

        animator = &ship->add<SpriteAnimator>();
        health = &ship->add<HealthManager>();
        health->player = ship;
        health->playerObj = ship;
        health->scrolling = &scrolling;
        health->impactParticle = health->impactParticleTwo = health->respawnParticleTwo =
            makeTemplate("Effect", [](Entity&) {});
        for (Handle<Entity>* panel : {&health->respawnParticle, &health->smoke, &health->lifePlus,
                                      &health->starUpPlus, &health->bombUpPlus, &health->shotUpPlus,
                                      &health->lastLife})
            *panel = &w.createEntity("Notice", ship);

        roam = &ship->add<PlayerMovement>();
        roam->controlMultiplier = 1.0f;
        roam->moveSpeed = 1.0f;
        roam->cubeTransform = model;
        roam->setEnabled(o.freeRoam);

        leftRight = &ship->add<NewPlayerMovement>();
        leftRight->speed = 3.0f;
        leftRight->tiltAngle = 30.0f;
        leftRight->rb = model;
        leftRight->arrowLeft = arrowLeft;
        leftRight->arrowRight = arrowRight;
        leftRight->setEnabled(o.leftRight);

        roll = &ship->add<BarrelRool>();
        roll->coolDown = o.coolDown;
        roll->thurst = thrust;

        if (alsoBuild) alsoBuild(*this);
    }

    glm::vec3 at() const { return ship->transform.position(); }
    glm::vec2 screenOf(glm::vec2 world) const { return glm::vec2(camera->worldToScreen({world, 0})); }
    int errors() { return w.log().count(LogLevel::Error); }
};

}  // namespace iw::test
