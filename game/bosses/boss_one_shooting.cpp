#include "game/bosses/boss_one_shooting.h"

#include <string>

#include "engine/core/world.h"

namespace iw {

namespace {
// An unset template is a scene error; report it like a missing reference instead of crashing.
const Template& required(const TemplateRef& templ, const char* what) {
    if (!templ) throw MissingReference(std::string("BossOneShooting.") + what);
    return *templ;
}
}  // namespace

void BossOneShooting::onCreate() {
    shootSpeedTime = shootSpeed;
    randomNb = random().range(0, 10);
}

void BossOneShooting::frameTick() {
    // Below the fire line the countdown keeps running past 0, so the gun fires the moment it is back.
    if (shootSpeedTime < 0.0f && firePoint->transform.position().y > fireLine) {
        if (randomNb == 3 || randomNb == 7)
            ShootTwo();
        else
            Shoot();
        randomNb = random().range(0, 10);
        shootSpeedTime = shootSpeed;
        return;
    }
    shootSpeedTime -= deltaTime();
}

void BossOneShooting::Shoot() {
    const Transform& one = firePoint->transform;
    const Transform& two = firePointTwo->transform;
    Entity& first = spawn(required(bulletTemplate, "bulletTemplate"), one.position(), one.rotation());
    if (shootParticle) spawn(*shootParticle, one.position());
    Entity& second = spawn(required(bulletTemplate, "bulletTemplate"), two.position(), two.rotation());
    if (shootParticle) spawn(*shootParticle, two.position());
    destroy(first, volleyLifetime);
    destroy(second, volleyLifetime);
}

void BossOneShooting::ShootTwo() {
    const Transform& three = firePointThree->transform;
    spawn(required(bulletTemplateTwo, "bulletTemplateTwo"), three.position(), three.rotation());
    if (shootParticle) spawn(*shootParticle, three.position());
}

}  // namespace iw
