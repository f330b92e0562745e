/*
 * Checks when the boss-rush notice appears, using a small scene whose builder can run repeatedly
 * against one saved store. The component reads two saved numbers at creation and shows the panel
 * if the first is at least 2 and the second is 0. Clicking the close button hides the panel and
 * saves a 2, which keeps it hidden on later visits. Saved values therefore have to be written
 * before visit().
 */
#include "game/mission/boss_rush_notification.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/saved_keys.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// The boss-rush screen: the notice panel with its close control, as the scene gives it.
struct NoticeScreen {
    QuietWorld w;
    BossRushNotification* notice = nullptr;
    Entity* panel = nullptr;
    Entity* closeBTN = nullptr;
    // Read when the scene is built, so it takes effect only if set before visit().
    bool panelGivenShown = false;

    NoticeScreen() {
        // The builder captures this and refills the pointers below on each build, so the struct
        // must stay at one address and pointers copied from an earlier visit go stale.
        w.registerScene("BossRush", [this](World& world) {
            Entity& canvas = world.createEntity("canvas");
            panel = &world.createEntity("bossrushIMG", &canvas);
            panel->add<Image>();
            panel->setActive(panelGivenShown);
            closeBTN = &world.createEntity("closeBTN", panel);
            Entity& holder = world.createEntity("notification");
            notice = &holder.add<BossRushNotification>();
            notice->bossrushIMG = *panel;
            // A copy of the pointer ties the click to the component of this build, not to whatever
            // the member points at later.
            BossRushNotification* n = notice;
            closeBTN->add<Button>().setClick([n] { n->UgasitiBossRushIMG(); });
        });
    }

    void visit() {
        w.loadScene("BossRush");
        w.frames(1);
    }
    void save(int brojOsam, int brojRush) {
        w.store().setInt(keys::BrojOsam, brojOsam);
        w.store().setInt(keys::BrojRush, brojRush);
    }
};

struct NoticeCase {
    int brojOsam;
    int brojRush;
    bool panelGivenShown;
    bool shown;
};

class BossRushNotificationAtCreation : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(BossRushNotificationAtCreation, ShowsTheNoticeOnlyOnceZoneEightIsOpenAndUntilDismissed) {
    const NoticeCase c = GetParam();
    NoticeScreen screen;
    screen.save(c.brojOsam, c.brojRush);
    screen.panelGivenShown = c.panelGivenShown;
    screen.visit();
    // The component can show the panel but does not hide one the scene gave as shown, so the last
    // two rows expect true although their saved values would not open it.
    EXPECT_EQ(screen.panel->activeSelf(), c.shown);
    EXPECT_EQ(screen.notice->brojOsam, c.brojOsam);
    EXPECT_EQ(screen.notice->brojRush, c.brojRush);
}

INSTANTIATE_TEST_SUITE_P(
    SavedValues, BossRushNotificationAtCreation,
    ::testing::Values(NoticeCase{0, 0, false, false},    // fresh install
                      NoticeCase{1, 0, false, false},    // below 2: zone Eight still closed
                      NoticeCase{2, 0, false, true},     //
                      NoticeCase{7, 0, false, true},     // 2 or more opens it
                      NoticeCase{2, 2, false, false},    // dismissed
                      NoticeCase{2, 1, false, false},    // any non-zero value counts as dismissed
                      NoticeCase{2, -3, false, false},   //
                      NoticeCase{2, 2, true, true},      // otherwise the scene's own state stands
                      NoticeCase{0, 0, true, true}));

TEST(BossRushNotification, ShownOnEveryVisitUntilDismissedThenNeverAgain) {
    NoticeScreen screen;
    screen.save(2, 0);
    screen.visit();
    EXPECT_TRUE(screen.panel->activeSelf());
    screen.visit();
    EXPECT_TRUE(screen.panel->activeSelf());

    // The click takes the button's own route to UgasitiBossRushIMG. It changes BrojRush alone;
    // BrojOsam keeps its 2.
    EXPECT_TRUE(clickButton(*screen.closeBTN));
    EXPECT_FALSE(screen.panel->activeSelf());
    EXPECT_EQ(screen.w.store().getInt(keys::BrojRush), 2);
    EXPECT_EQ(screen.w.store().getInt(keys::BrojOsam), 2);

    // The store outlives the scene, so the rebuilt component reads the saved 2 and leaves the
    // panel hidden.
    screen.visit();
    EXPECT_FALSE(screen.panel->activeSelf());
    EXPECT_EQ(screen.notice->brojRush, 2);
}

}  // namespace
}  // namespace iw::test
