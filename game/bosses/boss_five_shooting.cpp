#include "game/bosses/boss_five_shooting.h"

#include <string>

#include "engine/core/world.h"
#include "game/bosses/boss_five_movement_one.h"
#include "game/bosses/boss_five_movement_three.h"
#include "game/bosses/bose_five_movement_two.h"
#include "game/bosses/boss_one_health.h"
#include "game/services/audio_manager.h"

namespace iw {

namespace {

// An unset template is a scene error; report it like a missing reference instead of crashing.
const Template& required(const TemplateRef& templ, const char* what) {
    if (!templ) throw MissingReference(std::string("BossFiveShooting.") + what);
    return *templ;
}

// One column of the body-part table, in the order the parts are switched.
struct Stage {
    bool brain, ruke, vrat, ramena, vrtuljak, crveno, rukeDva;
    bool movementTwo, movementThree;
};

constexpr Stage stages[] = {
    {false, false, true, true, false, true, false, false, false},   // 1: from creation
    {true, true, true, false, false, false, true, true, false},     // 2: health at or below 130
    {true, false, false, false, true, false, false, false, true},   // 3: health at or below 60
};

}  // namespace

void BossFiveShooting::onCreate() {
    audioManager = sceneAudioManager(world());
    shootSpeedTime = shootSpeed;
    randomNb = random().range(0, 10);
    const Stage& first = stages[0];
    brain->setActive(first.brain);
    ruke->setActive(first.ruke);
    vrat->setActive(first.vrat);
    ramena->setActive(first.ramena);
    vrtuljak->setActive(first.vrtuljak);
    crveno->setActive(first.crveno);
    rukeDva->setActive(first.rukeDva);
    movementOne->setEnabled(true);
    movementTwo->setEnabled(false);
    movementThree->setEnabled(false);
    pokreniJednom = false;
    pokreniJednomDva = false;
}

void BossFiveShooting::frameTick() {
    const BossHealthRecord& boss = *bossHealth;

    if (shootSpeedTime < 0.0f && boss.health > healthyFireHealth) {
        if (randomNb == 3 || randomNb == 7)
            ShootTwo();
        else
            Shoot();
        randomNb = random().range(0, 10);
        shootSpeedTime = shootSpeed;
    } else {
        shootSpeedTime -= deltaTime();
    }

    // Counts down a second time in a tick without a shot, so the shots come twice as often as
    // the countdown lengths suggest.
    if (shootSpeedTime < 0.0f && boss.health <= healthyFireHealth) {
        ShootThree();
        shootSpeedTime = random().range(3.0f, 5.0f);
    } else {
        shootSpeedTime -= deltaTime();
    }

    // One stage per tick: a single fall to 60 or below starts stage 2 now and stage 3 next tick.
    if (boss.health <= stageTwoHealth && !pokreniJednom)
        StartStage(2);
    else if (boss.health <= stageThreeHealth && !pokreniJednomDva)
        StartStage(3);
}

void BossFiveShooting::StartStage(int stage) {
    if (audioManager) audioManager->Play("Transformation");
    spawn(required(explosionParticle, "explosionParticle"), explosionPoint->transform.position());
    spawn(required(explosionParticleTwo, "explosionParticleTwo"), explosionPointTwo->transform.position());
    spawn(required(explosionParticle, "explosionParticle"), explosionPointThree->transform.position());
    const Stage& parts = stages[stage - 1];
    brain->setActive(parts.brain);
    ruke->setActive(parts.ruke);
    vrat->setActive(parts.vrat);
    ramena->setActive(parts.ramena);
    vrtuljak->setActive(parts.vrtuljak);
    crveno->setActive(parts.crveno);
    rukeDva->setActive(parts.rukeDva);
    movementOne->setEnabled(false);
    movementTwo->setEnabled(parts.movementTwo);
    movementThree->setEnabled(parts.movementThree);
    if (stage == 2)
        pokreniJednom = true;
    else
        pokreniJednomDva = true;
}

void BossFiveShooting::Shoot() {
    const Transform& muzzle = firePoint->transform;
    Entity& bullet = spawn(required(bulletTemplate, "bulletTemplate"), muzzle.position(), muzzle.rotation());
    if (shootParticle) spawn(*shootParticle, muzzle.position());
    destroy(bullet, shootLifetime);
}

void BossFiveShooting::ShootTwo() {
    const Transform& muzzle = firePointThree->transform;
    spawn(required(bulletTemplateTwo, "bulletTemplateTwo"), muzzle.position(), muzzle.rotation());
    if (shootParticle) spawn(*shootParticle, muzzle.position());
}

void BossFiveShooting::ShootThree() {
    const Transform& muzzle = firePoint->transform;
    Entity& bullet = spawn(required(bulletTemplateThree, "bulletTemplateThree"), muzzle.position(), muzzle.rotation());
    if (shootParticle) spawn(*shootParticle, muzzle.position());
    destroy(bullet, shootThreeLifetime);
}

}  // namespace iw
