#pragma once
// Hearts, hits and respawn of the player's ship, and the short notices that confirm a pick-up.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "game/presentation/camera_shake.h"

namespace iw {

class AudioManager;
class Image;
class PowerAndEnemyScrolling;

class HealthManager final : public Component {
public:
    int currentHealth = 3;                  // hearts left
    int minHealth = 0;                      // a hit lands only while currentHealth is above this
    int maxHealth = 3;                      // ceiling of health
    TemplateRef impactParticle;             // explosion spawned every frame while health is at or below 0
    TemplateRef impactParticleTwo;          // effect spawned at each landed hit
    std::vector<Handle<Image>> hearts;      // the heart row, left to right
    std::string fullHeart;                  // sprite of a full heart
    std::string emptyHeart;                 // sprite of an empty heart
    bool respawning = false;                // true for 0.5 s after a hit: movement input is ignored
    Handle<Entity> respawnParticle;         // respawn effect on the ship, shown for 2 s at a hit
    TemplateRef respawnParticleTwo;         // second respawn effect spawned at each hit
    Handle<Entity> player;                  // moved back to the start position at a hit
    Handle<Entity> respawnPoint;            // kept for the scene; the start position is fixed
    Handle<Entity> smoke;                   // smoke on the ship, shown at one heart
    bool isHit = false;                     // true for 0.2 s after a hit: further hits are ignored
    Handle<Entity> lifePlus;                // notice for a collected heart, shown 0.7 s
    Handle<CameraShake> cameraShake;        // kept for the scene; the shake is looked up by type
    CameraShake::Properties testProperties;     // shake while the ship explodes
    CameraShake::Properties testPropertiesTwo;  // shake at each hit
    Handle<Entity> bombUpPlus;              // notice for a collected bomb, shown 0.7 s
    Handle<Entity> shotUpPlus;              // notice for a collected shot upgrade, shown 0.7 s
    Handle<Entity> lastLife;                // last-life notice, shown 0.7 s
    Handle<Entity> starUpPlus;              // notice for a collected star, shown 0.7 s
    bool playerDead = false;                // set 1 s after health reaches 0, with the ship switched off
    Handle<Entity> playerObj;               // the ship entity switched off at death
    Handle<PowerAndEnemyScrolling> scrolling;  // layout scroller: speed 1 while alive, 0 once destroyed

    void DecreaseHealth(int amnt = 1);
    void IncreaseHealth(int amnt = 1);

private:
    void onCreate() override;
    void frameTick() override;
    void onContact(Entity& other) override;

    void clampHealth();
    Sequence endGracePeriod();           // isHit off after 0.2 s
    Sequence endRespawning();            // respawning off after 0.5 s
    Sequence hideRespawnParticle();      // respawn effect off after 2 s
    Sequence hideNotice(Handle<Entity> notice);   // a notice off after 0.7 s
    Sequence die();                      // 1 s after health ran out: dead flag, ship off

    Handle<AudioManager> audioManager;
};

}  // namespace iw
