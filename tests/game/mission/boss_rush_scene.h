#pragma once
// A boss-rush scene built in code: the sound registry, a camera with its shake, a row of bosses
// (each with its health and health bar; every boss after the first inactive, as the scene gives
// them), the player's ship with its real health, and an entity "rush" that stays active for the
// whole scene and carries the links. Frames are 1/32 s, so two seconds are exactly 64 frames and
// the game clock never drifts off a frame boundary.

#include <string>
#include <vector>

#include "engine/audio/silent_audio.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/floating_health_bar.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/player/health_manager.h"
#include "game/presentation/camera_shake.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {

// A player's shot: takes `damage` from the boss it touches, then goes.
class RushShot final : public Component {
public:
    int damage = 1;

private:
    void onContact(Entity& other) override {
        if (!other.compareTag("BossOne")) return;
        other.get<BossOneHealth>()->TakeDamage(damage);
        destroy(entity());
    }
};

// An enemy bullet: one heart off the ship it touches, then goes.
class RushHazard final : public Component {
private:
    void onContact(Entity& other) override {
        if (!other.compareTag("Player")) return;
        other.get<HealthManager>()->DecreaseHealth(1);
        destroy(entity());
    }
};

struct BossRushScene {
    static constexpr float kFrame = 1.0f / 32.0f;
    static constexpr int kTwoSeconds = 64;   // frames
    static constexpr float kBossHealth = 40.0f;

    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    AudioManager* sounds = nullptr;
    std::vector<Entity*> bosses;   // a dead boss is removed at the end of its death frame: don't use it after
    std::vector<BossOneHealth*> health;
    std::vector<Shared<const BossHealthRecord>> records;   // readable after each boss is removed
    Entity* ship = nullptr;
    HealthManager* player = nullptr;
    Entity* rush = nullptr;

    // `bossCount` bosses; `addLinks` puts the links on the rush entity inside the same build.
    template <class AddLinks>
    BossRushScene(int bossCount, AddLinks addLinks) {
        World::BuildScope build(w);
        sounds = makeSceneManager(w, {"ThemeTwo", "BossDead", "PlayerHit"}).get<AudioManager>();
        Entity& cameraEntity = w.createEntity("Main Camera");
        Camera& camera = cameraEntity.add<Camera>();
        cameraEntity.add<CameraShake>();
        for (int i = 0; i < bossCount; ++i) addBoss(i, camera);
        addPlayer();
        rush = &w.createEntity("rush");
        addLinks(*this);
    }

    void frames(int n) { w.frames(n, kFrame); }

    // A shot lands on boss `i` in the next physics step; its death runs at its next frame tick,
    // in the same frame. Returns the frame of the death.
    long long kill(int i) {
        Entity& shot = w.createEntity("shot");
        shot.transform.setPosition(bosses[std::size_t(i)]->transform.position());
        shot.add<CircleCollider2D>(0.1f, true);
        shot.add<RushShot>().damage = int(kBossHealth) + 1;
        frames(1);
        return w.frameCount();
    }

    // An enemy bullet lands on the ship in the next physics step.
    void hitShip() {
        Entity& bullet = w.createEntity("bullet");
        bullet.transform.setPosition(ship->transform.position());
        bullet.add<CircleCollider2D>(0.2f, true);
        bullet.add<RushHazard>();
    }

    // Steps frames until boss `i` is active; the frame number then, or -1 after `limit` frames.
    long long frameOfEntry(int i, int limit = 400) {
        for (int n = 0; n < limit; ++n) {
            if (bosses[std::size_t(i)]->activeSelf()) return w.frameCount();
            frames(1);
        }
        return bosses[std::size_t(i)]->activeSelf() ? w.frameCount() : -1;
    }

    bool themePlaying() const {
        for (const Sounds& s : sounds->sounds)
            if (s.name == "ThemeTwo") return s.source->isPlaying();
        return false;
    }

private:
    void addBoss(int i, Camera& camera) {
        Entity& boss = w.createEntity("Boss" + std::to_string(i + 1));
        boss.setTag("BossOne");
        boss.setActive(i == 0);
        boss.transform.setPosition({float(i) * 4.0f - 4.0f, 3.0f, 0.0f});
        boss.add<CircleCollider2D>(1.0f, true);
        BossOneHealth& h = boss.add<BossOneHealth>();
        h.maxHealth = kBossHealth;
        Entity& bar = w.createEntity("HealthBar", &boss);
        FloatingHealthBar& floating = bar.add<FloatingHealthBar>();
        floating.slider = bar.add<Slider>();
        floating.camera = camera;
        floating.target = boss;
        bosses.push_back(&boss);
        health.push_back(&h);
        records.push_back(h.record());
    }

    void addPlayer() {
        ship = &w.createEntity("Player");
        ship->setTag("Player");
        ship->transform.setPosition({0.0f, -3.4f, 0.0f});
        ship->add<CircleCollider2D>(0.5f, true);
        player = &ship->add<HealthManager>();
        player->currentHealth = 1;
        for (Handle<Entity>* notice : {&player->respawnParticle, &player->smoke, &player->lifePlus, &player->starUpPlus,
                                       &player->bombUpPlus, &player->shotUpPlus, &player->lastLife})
            *notice = w.createEntity("Notice");
        player->player = *ship;
        player->playerObj = *ship;
        const TemplateRef effect = makeTemplate("Effect", [](Entity&) {});
        player->impactParticle = effect;
        player->impactParticleTwo = effect;
        player->respawnParticleTwo = effect;
        // The ship only sets the layout's speed; no layout scrolls in a rush.
        PowerAndEnemyScrolling& layout = w.createEntity("layout").add<PowerAndEnemyScrolling>();
        layout.setEnabled(false);
        player->scrolling = layout;
    }
};

}  // namespace iw::test
