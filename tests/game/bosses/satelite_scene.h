#pragma once
// A boss with its real health and bar, and two satellites: each carries DestroySatelite and the
// switch that brings them in (ActivateSatelites) sits on an entity of its own. Damage arrives
// through shot contacts.

#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "game/bosses/activate_satelites.h"
#include "game/bosses/destroy_satelite.h"
#include "game/bosses/floating_health_bar.h"
#include "tests/game/enemies/health_scene.h"

namespace iw::test {

struct SateliteScene : HealthScene {
    Entity* boss = nullptr;
    BossOneHealth* health = nullptr;
    Entity* satelites[2] = {};
    ActivateSatelites* activate = nullptr;

    explicit SateliteScene(float maxHealth) {
        World::BuildScope build(w);
        boss = &w.createEntity("Boss");
        boss->setTag("BossOne");
        boss->transform.setPosition({0, 3, 0});
        boss->add<CircleCollider2D>(1.0f, true);
        health = &boss->add<BossOneHealth>();
        health->maxHealth = maxHealth;
        Entity& barEntity = w.createEntity("HealthBar", boss);
        FloatingHealthBar& bar = barEntity.add<FloatingHealthBar>();
        bar.slider = &barEntity.add<Slider>();
        bar.camera = &shakeEntity->add<Camera>();
        bar.target = boss;

        for (int i = 0; i < 2; ++i) {
            satelites[i] = &w.createEntity("Satelite" + std::to_string(i));
            satelites[i]->transform.setPosition({i == 0 ? -3.0f : 3.0f, 3, 0});
            satelites[i]->add<DestroySatelite>().bossHealth = health;
        }
        activate = &w.createEntity("Satelites").add<ActivateSatelites>();
        activate->sateliteOne = satelites[0];
        activate->sateliteTwo = satelites[1];
        activate->bossHealth = health;
    }

    void hit(int damage) {
        shot(glm::vec2(boss->transform.position()), damage);
        frames(1);
    }
    bool on(int i) const { return satelites[i]->activeSelf(); }
};

}  // namespace iw::test
