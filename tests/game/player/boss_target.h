#pragma once
// A boss body for weapon tests: tagged "BossOne", with BossOneHealth and the health bar it needs.

#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/floating_health_bar.h"
#include "tests/game/enemies/projectile_scene.h"

namespace iw::test {

// Call inside a build. Full health 100.
inline BossOneHealth& makeBossTarget(ProjectileScene& s, glm::vec2 at, float radius = 0.3f) {
    Entity& camera = s.w.createEntity("Main camera");
    auto& view = camera.add<Camera>();
    Entity& boss = s.tagged("boss", "BossOne", at, radius);
    Entity& bar = s.w.createEntity("health bar", &boss);
    auto& slider = bar.add<Slider>();
    auto& floating = bar.add<FloatingHealthBar>();
    floating.slider = &slider;
    floating.camera = &view;
    floating.target = &boss;
    auto& health = boss.add<BossOneHealth>();
    health.maxHealth = 100.0f;
    return health;
}

}  // namespace iw::test
