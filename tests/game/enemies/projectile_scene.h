#pragma once
// A small battlefield for projectile and special-weapon tests: the sound registry (silent backend
// listening), the camera shake, a boss trigger, the scrolling layout and a fully wired player ship
// with its HealthManager, plus helpers for tagged targets and counted effect templates.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/silent_audio.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/player/health_manager.h"
#include "game/presentation/camera_shake.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {

// An effect template whose instances carry `tag`, so a test counts them by tag.
inline TemplateRef effectTemplate(const std::string& tag) {
    return makeTemplate(tag, [tag](Entity& root) { root.setTag(tag); });
}

struct ProjectileScene {
    struct Options {
        bool withPlayer = true;
        glm::vec2 playerAt{0.0f, -3.4f};
        bool taggedBossTrigger = true;   // false: the scene has no entity tagged "BossTrigger"
        // Runs last inside the scene's build, so components it adds to the ship are created with it.
        std::function<void(ProjectileScene&)> alsoBuild{};
    };

    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    Entity* player = nullptr;
    HealthManager* health = nullptr;
    Entity* triggerEntity = nullptr;
    BossTrigger* bossTrigger = nullptr;
    TemplateRef impact = effectTemplate("Impact");
    TemplateRef shock = effectTemplate("Shock");

    ProjectileScene() : ProjectileScene(Options{}) {}
    explicit ProjectileScene(Options o) {
        World::BuildScope scope(w);
        makeSceneManager(w, {"ShieldHit", "EnemyExplode", "PlayerHit", "Special", "PlayerMissile",
                             "PlayerMissileHit", "EnemyHit", "BossFlyBy", "Theme", "Menu"});
        w.createEntity("Camera shake").add<CameraShake>();

        triggerEntity = &w.createEntity("Boss trigger");
        if (o.taggedBossTrigger) triggerEntity->setTag("BossTrigger");
        bossTrigger = &triggerEntity->add<BossTrigger>();
        auto part = [&](const char* name) { return Handle<Entity>(w.createEntity(name, triggerEntity)); };
        bossTrigger->enemySpawnerOne = part("spawner 1");
        bossTrigger->enemySpawnerTwo = part("spawner 2");
        bossTrigger->enemySpawnerThree = part("spawner 3");
        bossTrigger->firePoint = part("trigger fire point");
        bossTrigger->bossOneMockUp = part("mock-up");
        bossTrigger->missionCompleteIMG = part("mission complete");
        bossTrigger->bossTransition = part("transition");
        bossTrigger->clouds = part("clouds");
        bossTrigger->bossBG = part("boss background");
        bossTrigger->boss = part("boss");

        Entity& layout = w.createEntity("Layout");
        auto& scrolling = layout.add<PowerAndEnemyScrolling>();
        scrolling.bossTriggerObject = triggerEntity;

        if (o.withPlayer) makePlayer(o.playerAt, scrolling);
        if (o.alsoBuild) o.alsoBuild(*this);
    }

    void makePlayer(glm::vec2 at, PowerAndEnemyScrolling& scrolling) {
        player = &w.createEntity("Player");
        player->setTag("Player");
        player->transform.setPosition({at, 0.0f});
        player->add<Rigidbody2D>().setBodyType(BodyType::Kinematic);
        player->add<CircleCollider2D>(0.3f, true);
        health = &player->add<HealthManager>();
        auto notice = [&](const char* name) { return Handle<Entity>(w.createEntity(name, player)); };
        health->respawnParticle = notice("respawn effect");
        health->smoke = notice("smoke");
        health->lifePlus = notice("life plus");
        health->starUpPlus = notice("star plus");
        health->bombUpPlus = notice("bomb plus");
        health->shotUpPlus = notice("shot plus");
        health->lastLife = notice("last life");
        const TemplateRef shipEffect = effectTemplate("ShipEffect");
        health->impactParticle = shipEffect;
        health->impactParticleTwo = shipEffect;
        health->respawnParticleTwo = shipEffect;
        health->player = player;
        health->playerObj = player;
        health->scrolling = &scrolling;
    }

    // Builds more of the scene: everything made inside exists before any of its creation hooks run.
    void build(const std::function<void()>& make) {
        World::BuildScope scope(w);
        make();
    }

    // A plain entity with a tag and a trigger circle, standing in for a shield, a shot or a blast.
    Entity& tagged(const std::string& name, const std::string& tag, glm::vec2 at, float radius = 0.3f) {
        Entity& e = w.createEntity(name);
        e.setTag(tag);
        e.transform.setPosition({at, 0.0f});
        e.add<CircleCollider2D>(radius, true);
        return e;
    }

    int count(const std::string& tag) const { return int(w.findAllTagged(tag).size()); }
    int hearts() const { return health->currentHealth; }
    int errors() { return w.log().count(LogLevel::Error); }
    void frames(int n, float dt = 1.0f / 30.0f) { w.frames(n, dt); }
};

}  // namespace iw::test

namespace iw::test {

// What one contact did to the projectile, the player and the other side.
struct Reaction {
    enum class Fate { Destroyed, Pooled, Flying };
    std::string otherTag;
    bool costsHeart;
    std::string sound;   // the one registry sound the contact plays besides the player's own, or ""
    int impacts;
    int shocks;
    Fate fate;
    bool otherRemoved = false;
};

// Places a projectile on top of an entity with `row.otherTag` (the ship itself for "Player"), lets
// the contact happen through the colliders, and checks everything the row says.
inline void expectReaction(const Reaction& row,
                           const std::function<Entity&(ProjectileScene&, glm::vec2)>& makeProjectile) {
    SCOPED_TRACE("other tagged " + row.otherTag);
    ProjectileScene s;
    Handle<Entity> projectile, other;
    s.build([&] {
        glm::vec2 at{2.0f, 2.0f};
        if (row.otherTag == "Player")
            at = glm::vec2(s.player->transform.position());
        else
            other = s.tagged("other", row.otherTag, at);
        projectile = makeProjectile(s, at);
    });
    s.frames(2);
    EXPECT_EQ(s.hearts(), row.costsHeart ? 2 : 3);
    for (const char* sound : {"ShieldHit", "EnemyExplode"})
        EXPECT_EQ(s.audio.plays(sound), row.sound == sound ? 1 : 0) << sound;
    EXPECT_EQ(s.count("Impact"), row.impacts);
    EXPECT_EQ(s.count("Shock"), row.shocks);
    switch (row.fate) {
        case Reaction::Fate::Destroyed: EXPECT_FALSE(projectile.valid()); break;
        case Reaction::Fate::Pooled:
            ASSERT_TRUE(projectile.valid());
            EXPECT_FALSE(projectile->activeSelf());
            break;
        case Reaction::Fate::Flying:
            ASSERT_TRUE(projectile.valid());
            EXPECT_TRUE(projectile->activeSelf());
            break;
    }
    if (row.otherTag != "Player") {
        EXPECT_EQ(!other.valid(), row.otherRemoved);
    }
    EXPECT_EQ(s.errors(), 0);
}

}  // namespace iw::test
