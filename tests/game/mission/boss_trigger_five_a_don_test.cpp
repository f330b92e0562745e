/*
 * Moves differently tagged visitors into a trigger box and checks that only the one tagged
 * "Player" switches the clouds entity off.
 */
#include "game/mission/boss_trigger_five_a_don.h"

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(BossTriggerFiveADon, OnlyTheShipSwitchesTheCloudsOff) {
    QuietWorld w;
    Entity& clouds = w.createEntity("clouds");
    Entity& trigger = w.createEntity("trigger");
    trigger.add<BoxCollider2D>(glm::vec2{4.0f, 0.5f}, true);
    trigger.add<BossTriggerFiveADon>().clouds = &clouds;
    // Visitors start five units below the trigger, so creating them causes no contact.
    auto visitor = [&](const char* tag) -> Entity& {
        Entity& e = w.createEntity(tag);
        e.setTag(tag);
        e.transform.setPosition({0.0f, -5.0f, 0.0f});
        e.add<CircleCollider2D>(0.3f, true);
        return e;
    };
    Entity& enemy = visitor("Enemy");
    Entity& shot = visitor("PlayerBullet");
    Entity& ship = visitor("Player");

    // Both other visitors overlap the trigger while the ship is still away, so clouds that went
    // off here would show that the tag was ignored.
    for (Entity* e : {&enemy, &shot}) e->transform.setPosition({0.0f, 0.0f, 0.0f});
    w.frames(3);
    EXPECT_TRUE(clouds.activeSelf());
    ship.transform.setPosition({0.0f, 0.0f, 0.0f});
    w.frames(1);
    EXPECT_FALSE(clouds.activeSelf());
}

}  // namespace
}  // namespace iw::test
