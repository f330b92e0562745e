/*
 * Saves a value, lets UnlockSceneEight overwrite it, and then follows the effect into another
 * scene. The component copies the saved number when it is created, and SetBrojOsam writes 2
 * whatever was there. The last test visits the notice's scene before and after the unlocking one.
 */
#include "game/mission/unlock_scene_eight.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/mission/boss_rush_notification.h"
#include "game/services/saved_keys.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

class UnlockSceneEightFrom : public ::testing::TestWithParam<int> {};

TEST_P(UnlockSceneEightFrom, CopiesTheSavedValueAndSetsItToTwoEveryTime) {
    QuietWorld w;
    // Has to come before the component is added, because the copy is taken right then, without a
    // frame.
    w.store().setInt(keys::BrojOsam, GetParam());
    UnlockSceneEight& unlock = w.createEntity("unlock").add<UnlockSceneEight>();
    EXPECT_EQ(unlock.brojOsam, GetParam());
    unlock.SetBrojOsam();
    w.frames(1);
    EXPECT_EQ(w.store().getInt(keys::BrojOsam), 2);
    unlock.SetBrojOsam();
    w.frames(1);
    EXPECT_EQ(w.store().getInt(keys::BrojOsam), 2);
    EXPECT_EQ(unlock.brojOsam, GetParam());   // the copy is not refreshed
}

INSTANTIATE_TEST_SUITE_P(SavedBrojOsam, UnlockSceneEightFrom, ::testing::Values(0, 1, 2, 5));

TEST(UnlockSceneEight, OpeningTheEighthZoneBringsOnTheBossRushNoticeInTheNextScene) {
    QuietWorld w;
    w.registerScene("SceneSix", [](World& world) { world.createEntity("unlock").add<UnlockSceneEight>(); });
    Entity* panel = nullptr;
    w.registerScene("BossRush", [&panel](World& world) {
        // Each load builds a new panel, so the pointer is set anew here; the one from the earlier
        // load must not be used after it.
        panel = &world.createEntity("bossrushIMG");
        panel->add<Image>();
        panel->setActive(false);
        world.createEntity("notification").add<BossRushNotification>().bossrushIMG = *panel;
    });

    w.loadScene("BossRush");
    w.frames(1);
    EXPECT_FALSE(panel->activeSelf());

    w.loadScene("SceneSix");
    w.frames(1);
    w.findObject<UnlockSceneEight>()->SetBrojOsam();
    w.frames(1);
    w.loadScene("BossRush");
    w.frames(1);
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace iw::test
