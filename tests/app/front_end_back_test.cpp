// The way back on every front-end screen, as a player at a keyboard takes it: Esc goes back from
// each screen and closes each panel, the briefings' BACK leads to zone select, and Esc on the menu
// itself does nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/scenes.h"
#include "engine/render/app_settings.h"
#include "engine/ui/image.h"
#include "game/frontend/options_menu.h"
#include "game/mission/scene_one_manager.h"
#include "game/player/health_manager.h"
#include "game/services/key_bindings.h"
#include "game/services/saved_keys.h"
#include "tests/support/screen_fixture.h"

namespace iw {
namespace {

class BackTest : public test::ScreenTest {
public:
    using ScreenTest::frames;
    using ScreenTest::tap;
    using ScreenTest::world;

protected:
    void escape() {
        world.input().pressKey(Key::Escape);
        frames(1);
        world.input().releaseKey(Key::Escape);
        frames(1);
    }
    // Whether the named panel shows (its backdrop is live).
    bool shown(const std::string& panel) {
        for (Image* image : world.findObjects<Image>())
            if (image->entity().name() == panel && image->isLive()) return true;
        return false;
    }
};

TEST_F(BackTest, EscGoesBackFromEveryScreenAndClosesEveryPanel) {
    struct Case {
        const char* what;
        std::string scene;
        std::function<void(BackTest&)> open;       // brings the screen into the state
        std::string sceneAfter;                    // where Esc leads
        std::string hiddenAfter;                   // a panel Esc closes ("" for none)
        std::string stillShown;                    // what stays up ("" for nothing to check)
    };
    const Case cases[] = {
        {"menu: leaderboard", "Menu", [](BackTest& t) { t.tap(names::leaderboardButton); }, "Menu",
         "showLeaderboardsIMG", ""},
        {"menu: controls", "Menu", [](BackTest& t) { t.tap("controlsBTN"); }, "Menu", "chooseControlIMG", ""},
        {"menu: options", "Menu", [](BackTest& t) { t.tap(names::menuOptionsButton); }, "Menu", "optionsIMG", ""},
        {"menu: options waiting for a key", "Menu",
         [](BackTest& t) {
             t.tap(names::menuOptionsButton);
             t.tap("keyBombBTN");
         },
         "Menu", "pressKeyIMG", "optionsIMG"},
        {"zone select", names::zoneSelectScene, nullptr, "Menu", "", ""},
        {"zone select: the boss-rush notice", names::zoneSelectScene, nullptr, names::zoneSelectScene,
         "bossrushIMG", ""},
        {"zone One's briefing", "SceneOneIntro", nullptr, names::zoneSelectScene, "", ""},
        {"zone Four's briefing (the earlier typewriter)", "SceneFourIntro", nullptr, names::zoneSelectScene, "", ""},
        {"the closing score screen", names::closingScene, nullptr, "Menu", "", ""},
        {"a mission's score panel", "SceneOne",
         [](BackTest& t) {
             t.tap(names::startButton);
             t.world.findObject<SceneOneManager>()->player->playerDead = true;
             t.frames(2);
             t.tap("quitBTN");
         },
         "Menu", "submitScoreIMG", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.store().deleteAll();
        world.store().setInt(keys::ControlNumber, 1);   // the menu's controls open
        if (c.hiddenAfter == "bossrushIMG") world.store().setInt(keys::BrojOsam, 2);
        world.loadScene(c.scene);
        frames(2);
        if (c.open) c.open(*this);
        frames(1);
        if (!c.hiddenAfter.empty()) {
            ASSERT_TRUE(shown(c.hiddenAfter));
        }
        escape();
        EXPECT_TRUE(arrivesAt(c.sceneAfter));
        if (!c.hiddenAfter.empty()) {
            EXPECT_FALSE(shown(c.hiddenAfter));
        }
        if (!c.stillShown.empty()) {
            EXPECT_TRUE(shown(c.stillShown));
        }
    }
    // The key awaited was not taken by Esc.
    EXPECT_EQ(KeyBindings::load(world.store()).bomb, Key::B);
}

TEST_F(BackTest, EscOnTheMenuItselfDoesNothing) {
    world.loadScene("Menu");
    frames(2);
    escape();
    frames(30);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_FALSE(AppSettings::of(world).quitRequested);
    EXPECT_FALSE(shown("optionsIMG"));
    // QUIT is the way out.
    ASSERT_TRUE(tap(names::menuQuitButton));
    EXPECT_TRUE(AppSettings::of(world).quitRequested);
}

TEST_F(BackTest, EveryBriefingHasABackToZoneSelect) {
    std::vector<ZoneStop> stops = campaignZones();
    if (rushZone().number) stops.push_back(rushZone());
    for (const ZoneStop& stop : stops) {
        SCOPED_TRACE(stop.intro);
        world.loadScene(stop.intro);
        frames(2);
        ASSERT_TRUE(tap(names::briefingBackButton));
        EXPECT_TRUE(arrivesAt(names::zoneSelectScene));
    }
}

}  // namespace
}  // namespace iw
