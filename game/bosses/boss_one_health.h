#pragma once
// Health of a boss (every boss body tagged "BossOne" carries one): takes damage, runs the death
// once, and raises bossIsDead for the mission manager and the boss-rush chain.
//
// The values others watch (health, maxHealth, bossIsDead) live in a shared BossHealthRecord, so
// they stay readable after the boss entity is removed. Readers keep a BossHealthRef, which the scene
// sets from the boss's component like any handle; it reads ref->bossIsDead / ref->health from the
// record, before and after the boss is gone. After the death those reads give bossIsDead true and
// health at or below 0 for good. The component's own fields `health`, `maxHealth` and `bossIsDead`
// are references into that record, so the scene and the boss's own code use them as plain fields.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "game/presentation/camera_shake.h"

namespace iw {

class AudioManager;
class FloatingHealthBar;
class ScoreManager;

// The part of a boss's health that outlives the boss entity (a plain record).
struct BossHealthRecord {
    float health = 0.0f;        // current health; full at the boss's creation, may go below 0
    float maxHealth = 100.0f;   // full health; the scene sets it (must be above 0)
    bool bossIsDead = false;    // true from the death on, never back
};

class BossOneHealth final : public Component {
    // First, so the reference fields below bind to it.
    Shared<BossHealthRecord> shared = std::make_shared<BossHealthRecord>();

public:
    float& health = shared->health;               // current health; maxHealth at creation, lowered by TakeDamage
    float& maxHealth = shared->maxHealth;         // full health of this boss (scene; above 0)
    TemplateRef impactParticle;                   // first explosion at death, at the boss
    TemplateRef impactParticleTwo;                // second explosion at death, at the boss
    Handle<Entity> firePoint;                     // where the bomb blast appears at death
    TemplateRef regularBomb;                      // the bomb blast spawned at death
    Handle<CameraShake> cameraShake;              // kept for the scene; the death looks the shake up by type
    CameraShake::Properties testProperties;       // the shake at death
    Handle<ScoreManager> scoreManager;            // the scene's score keeper, looked up at creation
    int randomScore = 0;                          // points at death, drawn at creation: 50 .. 70
    bool& bossIsDead = shared->bossIsDead;        // false at creation, true from the death on

    static constexpr int rammingDamage = 10;      // damage the boss takes when it touches the player

    // Moves the bar to the health before this hit (it runs one hit behind), then lowers health.
    // The death waits for the next frame tick.
    void TakeDamage(int damageToTake);

    // The shared record of health, maxHealth and bossIsDead; readable after the boss is removed.
    Shared<const BossHealthRecord> record() const { return shared; }

private:
    void onCreate() override;
    void frameTick() override;
    void onContact(Entity& other) override;

    void Die();

    Handle<AudioManager> audioManager;
    Handle<FloatingHealthBar> healthBar;   // the first bar on the boss entity or below it
};

// A reader's reference to a boss's health, set by the scene from the component. It takes the shared
// record when it is set, so reading through it never depends on the boss entity still existing.
// An unset reference throws MissingReference on use, as a handle does.
class BossHealthRef {
public:
    BossHealthRef() = default;
    BossHealthRef(std::nullptr_t) {}
    BossHealthRef(BossOneHealth* boss) : boss(boss), shared(boss ? boss->record() : nullptr) {}
    BossHealthRef(BossOneHealth& boss) : BossHealthRef(&boss) {}
    BossHealthRef(const Handle<BossOneHealth>& boss) : BossHealthRef(boss.get()) {}

    bool valid() const { return shared != nullptr; }
    explicit operator bool() const { return valid(); }
    const BossHealthRecord& operator*() const { return checked(); }
    const BossHealthRecord* operator->() const { return &checked(); }
    // The boss's component while the boss exists (missing once it is removed).
    const Handle<BossOneHealth>& component() const { return boss; }

private:
    const BossHealthRecord& checked() const {
        if (!shared) throw MissingReference("BossOneHealth");
        return *shared;
    }

    Handle<BossOneHealth> boss;
    Shared<const BossHealthRecord> shared;
};

}  // namespace iw
