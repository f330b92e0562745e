#pragma once
// A mission's boss approach built in code: the sound registry, the boss trigger with every entity
// it switches, the ship waiting below it, and a bomb-blast template whose instances are tagged "Bomb".
// Frames are 1/32 s, so the approach's waits fall on exact frame counts.

#include <memory>

#include "engine/audio/silent_audio.h"
#include "engine/physics/collider2d.h"
#include "game/mission/boss_trigger.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {

struct BossApproachScene {
    static constexpr float dt = 1.0f / 32.0f;
    static constexpr glm::vec3 triggerAt{0.0f, 2.0f, 0.0f};
    static constexpr glm::vec3 shipWaiting{0.0f, -3.4f, 0.0f};

    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Entity* spawners[3] = {};
    Entity* firePoint = nullptr;
    Entity* mockUp = nullptr;
    Entity* missionComplete = nullptr;
    Entity* transition = nullptr;
    Entity* clouds = nullptr;
    Entity* bossBG = nullptr;
    Entity* boss = nullptr;
    Entity* triggerEntity = nullptr;
    BossTrigger* trigger = nullptr;
    Entity* ship = nullptr;

    // `extra` adds more entities inside the same build, e.g. the layout the trigger rides on.
    explicit BossApproachScene(const std::function<void(BossApproachScene&)>& extra = {}) {
        World::BuildScope build(w);
        makeSceneManager(w, {"BossFlyBy", "Theme", "Menu", "PlayerMissile", "PlayerMissileHit"});
        // First, as a scene would have it: its creation hook switches the boss phase off before
        // any of those entities runs its own.
        triggerEntity = &w.createEntity("trigger");
        triggerEntity->setTag("BossTrigger");
        triggerEntity->transform.setPosition(triggerAt);
        triggerEntity->add<BoxCollider2D>(glm::vec2{6.0f, 0.5f}, true);
        trigger = &triggerEntity->add<BossTrigger>();
        for (int i = 0; i < 3; ++i) {
            spawners[i] = &w.createEntity("spawner" + std::to_string(i));
            spawners[i]->setActive(false);   // the trigger switches them on at creation
        }
        firePoint = &w.createEntity("bombPoint");
        firePoint->transform.setPosition({0.0f, -1.0f, 0.0f});
        mockUp = &w.createEntity("mockUp");
        missionComplete = &w.createEntity("missionComplete");
        transition = &w.createEntity("transition");
        clouds = &w.createEntity("clouds");
        clouds->add<Probe>(journal, "clouds");
        bossBG = &w.createEntity("bossBG");
        bossBG->add<Probe>(journal, "bossBG");
        boss = &w.createEntity("boss");
        boss->add<Probe>(journal, "boss");

        trigger->enemySpawnerOne = spawners[0];
        trigger->enemySpawnerTwo = spawners[1];
        trigger->enemySpawnerThree = spawners[2];
        trigger->firePoint = firePoint;
        trigger->regularBomb = makeTemplate("blast", [](Entity& e) { e.setTag("Bomb"); });
        trigger->bossOneMockUp = mockUp;
        trigger->missionCompleteIMG = missionComplete;
        trigger->bossTransition = transition;
        trigger->clouds = clouds;
        trigger->bossBG = bossBG;
        trigger->boss = boss;

        ship = &w.createEntity("ship");
        ship->setTag("Player");
        ship->transform.setPosition(shipWaiting);
        ship->add<CircleCollider2D>(0.3f, true);

        if (extra) extra(*this);
    }

    void frames(int n) { w.frames(n, dt); }
    // Puts `who` on the trigger and steps the frame whose physics reports the contact.
    void touch(Entity& who) {
        who.transform.setPosition(triggerAt);
        frames(1);
    }
    // The creation hooks the journal saw, in order ("boss", "clouds", ...).
    std::vector<std::string> created() const {
        std::vector<std::string> out;
        for (const std::string& line : *journal)
            if (line.ends_with(".create")) out.push_back(line.substr(0, line.size() - 7));
        return out;
    }
    int blasts() const { return int(w.findAllTagged("Bomb").size()); }
};

}  // namespace iw::test
