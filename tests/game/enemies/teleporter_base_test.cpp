#include "game/enemies/teleporter_base.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/teleporter_scene.h"

namespace iw::test {
namespace {

struct Snapshot {
    glm::vec3 at;
    bool visible;
    std::size_t flashes, reappearances, eggs, bullets;
    int jumps;
    bool operator==(const Snapshot&) const = default;
};

template <class T>
Snapshot snap(TeleporterScene<T>& s) {
    return {s.at(), s.visible(), s.flash.count(), s.flashTwo.count(), s.egg.count(), s.bullet.count(),
            s.tele->timesTeleported};
}

// Freezing time while waiting, warning or hidden changes nothing, and once time runs again the
// teleporter carries on exactly as if it had never been frozen.
template <class T>
void expectFreezeHolds(double freezeAt, const char* phase, bool hidden = false) {
    SCOPED_TRACE(phase);
    const int before = int(freezeAt / kTeleFrame), after = int(20.0 / kTeleFrame);
    TeleporterScene<T> frozen(5), free(5);
    frozen.frames(before);
    const Snapshot atFreeze = snap(frozen);
    ASSERT_EQ(atFreeze.visible, !hidden);
    frozen.w.setTimeScale(0.0f);
    frozen.frames(400);
    EXPECT_TRUE(snap(frozen) == atFreeze);
    frozen.w.setTimeScale(1.0f);
    frozen.frames(after);
    free.frames(before + after);
    EXPECT_TRUE(snap(frozen) == snap(free));
}

TEST(TeleporterBase, TimeScaleZeroStopsWarningJumpingAndReappearing) {
    expectFreezeHolds<TeleporterEnemy>(0.25, "enemy waiting");
    expectFreezeHolds<TeleporterEnemy>(1.0, "enemy warning");
    expectFreezeHolds<TeleporterEnemy>(2.0, "enemy hidden", true);
    // The UFO's times are drawn: freeze around its first jump as the same seed plays it.
    TeleporterScene<TeleporterUFO> probe(5);
    const double jump = probe.moves(int(10.0 / kTeleFrame)).at(0).time;
    expectFreezeHolds<TeleporterUFO>(jump - 1.5, "ufo waiting");
    expectFreezeHolds<TeleporterUFO>(jump - 0.5, "ufo warning");
    expectFreezeHolds<TeleporterUFO>(jump + 0.5, "ufo hidden", true);
}

// After the drop it stays put and visible for good, its clocks still running.
TEST(TeleporterBase, StaysInertAtTheBottomAfterTheDrop) {
    TeleporterScene<TeleporterEnemy> enemy(2);
    TeleporterScene<TeleporterUFO> ufo(2);
    enemy.moves(int(60.0 / kTeleFrame));
    ufo.moves(int(60.0 / kTeleFrame));
    const Snapshot e = snap(enemy), u = snap(ufo);
    ASSERT_EQ(e.at.y, -8.0f);
    ASSERT_EQ(u.at.y, -8.0f);
    EXPECT_TRUE(enemy.moves(int(60.0 / kTeleFrame)).empty());
    EXPECT_TRUE(ufo.moves(int(60.0 / kTeleFrame)).empty());
    const Snapshot e2 = snap(enemy), u2 = snap(ufo);
    EXPECT_EQ(e2.flashes, e.flashes);
    EXPECT_EQ(e2.jumps, e.jumps);
    EXPECT_TRUE(e2.visible);
    EXPECT_GT(e2.bullets, e.bullets);   // still firing down there
    EXPECT_TRUE(u2 == u);
}

// A teleporter destroyed while hidden takes its scheduled reappearance with it.
TEST(TeleporterBase, DestroyedWhileHiddenNeverComesBack) {
    TeleporterScene<TeleporterEnemy> s;
    s.frames(int(2.0 / kTeleFrame));
    ASSERT_FALSE(s.visible());
    s.w.destroy(*s.body);
    s.frames(int(3.0 / kTeleFrame));
    EXPECT_FALSE(s.body.valid());
    EXPECT_EQ(s.flashTwo.count(), 0u);
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace iw::test
