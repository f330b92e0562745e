#pragma once
// A small battlefield for the health tests: the scene's sound registry with the silent backend
// listening, a score keeper, a camera shake, tagged effect and pick-up templates, and builders
// for enemies, shots, shields and the player. Damage arrives through real trigger contacts.

#include <string>
#include <vector>

#include "engine/audio/silent_audio.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/text.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/enemy_health.h"
#include "game/mission/score_manager.h"
#include "game/player/health_manager.h"
#include "game/presentation/camera_shake.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {

// Stands in for the main gun's shot: on touching a target it takes `damage` from it and goes.
class TestShot final : public Component {
public:
    int damage = 1;

private:
    void onContact(Entity& other) override {
        if (other.compareTag("Enemy")) other.get<EnemyHealth>()->TakeDamage(damage);
        if (other.compareTag("AsteroidBig")) other.get<BigAsteroidHealth>()->TakeDamage(damage);
        if (other.compareTag("BossOne")) other.get<BossOneHealth>()->TakeDamage(damage);
        destroy(entity());
    }
};

// An entity template carrying only a tag (effects and pick-ups; their own behaviour is not tested here).
inline TemplateRef taggedTemplate(const std::string& name, const std::string& tag) {
    return makeTemplate(name, [tag](Entity& root) { root.setTag(tag); });
}

struct HealthScene {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    ScoreManager* score = nullptr;
    Entity* shakeEntity = nullptr;

    TemplateRef explosion = taggedTemplate("Explosion", "Explosion");
    TemplateRef shock = taggedTemplate("Shock", "Shock");
    TemplateRef heart = taggedTemplate("Heart", "HeartUp");
    TemplateRef shotUp = taggedTemplate("ShotUp", "ShotUp");
    TemplateRef bombUp = taggedTemplate("BombUp", "BombUp");
    TemplateRef starUp = taggedTemplate("StarUp", "StarUp");

    HealthScene() {
        World::BuildScope build(w);
        makeSceneManager(w, {"EnemyExplode", "BossDead", "PlayerHit"});
        Entity& keeper = w.createEntity("Score");
        score = &keeper.add<ScoreManager>();
        score->ScoreText = textEntity("ScoreText");
        score->smallScoreText = textEntity("SmallScoreText");
        score->submitScoreText = textEntity("SubmitScoreText");
        score->bestScoreText = textEntity("BestScoreText");
        score->smallScore = &w.createEntity("SmallScore");
        shakeEntity = &w.createEntity("Camera");
        shakeEntity->add<CameraShake>();
    }

    void frames(int n) { w.frames(n); }
    int count(const std::string& tag) const { return int(w.findAllTagged(tag).size()); }

    // Fills in the effect and pick-up templates of an enemy's or asteroid's health.
    void equip(EnemyHealthBase& h, int health) {
        h.health = health;
        h.impactParticle = explosion;
        h.healthUp = heart;
        h.shotUp = shotUp;
        h.bombUp = bombUp;
        h.starUp = starUp;
    }

    Entity& enemy(glm::vec2 at, int health, const std::string& name = "Enemy") {
        World::BuildScope build(w);
        Entity& e = w.createEntity(name);
        e.setTag("Enemy");
        e.transform.setPosition({at, 0});
        e.add<CircleCollider2D>(0.5f, true);
        equip(e.add<EnemyHealth>(), health);
        return e;
    }

    Entity& shot(glm::vec2 at, int damage) {
        World::BuildScope build(w);
        Entity& e = w.createEntity("Shot");
        e.setTag("PlayerBullet");
        e.transform.setPosition({at, 0});
        e.add<CircleCollider2D>(0.1f, true);
        e.add<TestShot>().damage = damage;
        return e;
    }

    Entity& tagged(const std::string& tag, glm::vec2 at, float radius = 0.5f) {
        World::BuildScope build(w);
        Entity& e = w.createEntity(tag);
        e.setTag(tag);
        e.transform.setPosition({at, 0});
        e.add<CircleCollider2D>(radius, true);
        return e;
    }

    // The ship with its real health, at its start position (a landed hit puts it back there).
    HealthManager& player() {
        World::BuildScope build(w);
        Entity& ship = w.createEntity("Player");
        ship.setTag("Player");
        ship.transform.setPosition({0, -3.4f, 0});
        ship.add<CircleCollider2D>(0.5f, true);
        HealthManager& h = ship.add<HealthManager>();
        for (Handle<Entity>* notice : {&h.respawnParticle, &h.smoke, &h.lifePlus, &h.starUpPlus, &h.bombUpPlus,
                                       &h.shotUpPlus, &h.lastLife})
            *notice = &w.createEntity("Notice");
        h.player = &ship;
        h.playerObj = &ship;
        h.impactParticle = explosion;
        h.impactParticleTwo = taggedTemplate("PlayerHitEffect", "PlayerHitEffect");
        h.respawnParticleTwo = taggedTemplate("RespawnEffect", "RespawnEffect");
        return h;
    }

private:
    TextWidget* textEntity(const std::string& name) { return &w.createEntity(name).add<Text>(); }
};

}  // namespace iw::test
