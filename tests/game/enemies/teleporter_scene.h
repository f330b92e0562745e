#pragma once
// A teleporter on its own, with counted flash, egg, bullet and muzzle templates, stepped in frames of
// an eighth of a second so the half-second and one-second marks fall on exact frames.

#include <functional>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "game/enemies/teleporter_enemy.h"
#include "game/enemies/teleporter_ufo.h"
#include "tests/game/enemies/hunter_scene.h"

namespace iw::test {

constexpr float kTeleFrame = 0.125f;

// A jump or drop as seen from outside: where the teleporter was after the frame that moved it.
struct Move {
    double time;
    glm::vec3 from, to;
    bool hidden;   // inactive right after the move
};

template <class T>
struct TeleporterScene {
    QuietWorld w;
    Recorder flash{"Flash"}, flashTwo{"FlashTwo"}, egg{"Egg"}, bullet{"Bullet"}, muzzle{"Muzzle"};
    Handle<Entity> body;
    Handle<Entity> firePoint;
    T* tele = nullptr;

    static constexpr glm::vec3 start{0.3f, 0.7f, 0.0f};

    explicit TeleporterScene(unsigned long long seed = 1, const std::function<void(T&)>& tune = {}) {
        w.random().seed(seed);
        World::BuildScope scope(w);
        Entity& e = w.createEntity("teleporter");
        e.setTag("Enemy");
        e.transform.setPosition(start);
        Entity& muzzlePoint = w.createEntity("fire point", &e);
        muzzlePoint.transform.setLocalPosition({0.0f, -0.4f, 0.0f});
        muzzlePoint.transform.setLocalRotation(rotationZ(180.0f));
        tele = &e.add<T>();
        tele->teleportParticle = flash.templ;
        tele->teleportParticleTwo = flashTwo.templ;
        if constexpr (std::is_same_v<T, TeleporterEnemy>) {
            tele->bulletTemplate = bullet.templ;
            tele->shootParticle = muzzle.templ;
            tele->firePoint = &muzzlePoint;
        } else {
            tele->layedEgg = egg.templ;
        }
        if (tune) tune(*tele);
        body = e;
        firePoint = muzzlePoint;
    }

    void frames(int n) { w.frames(n, kTeleFrame); }
    bool visible() const { return body->activeSelf(); }
    glm::vec3 at() const { return body->transform.position(); }

    // Steps n frames and writes down every frame that moved the teleporter.
    std::vector<Move> moves(int n) {
        std::vector<Move> out;
        for (int i = 0; i < n; ++i) {
            const glm::vec3 before = at();
            frames(1);
            if (at() != before) out.push_back({w.time(), before, at(), !visible()});
        }
        return out;
    }
};

}  // namespace iw::test
