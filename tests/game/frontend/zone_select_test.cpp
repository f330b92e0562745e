/*
 * Checks which zones can be picked, what a pick changes on screen, and which scene the play button
 * loads. ZoneScreen writes the saved values, registers the scenes and loads the screen, whose
 * buttons are wired to the real component. Tests then press buttons through clickButton, step
 * frames and read back button, image, sound and scene state. The parallel arrays share one index,
 * 0 to 7, so a table row, a button and an intro name at the same index belong together.
 */
#include "game/frontend/zone_select.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/audio/silent_audio.h"
#include "game/services/audio_manager.h"
#include "game/services/saved_keys.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kFrame = 1.0f / 16.0f;   // exact: 0.6 s falls between frames 9 and 10
constexpr int kZones = 8;                 // Zero..Six, Eight
// There is no zone Seven in the list, so index and zone number agree only up to Six, and Eight
// takes index 7.
constexpr int kEight = 7;
// The order here fixes the index used by all the arrays and handle tables below. Each name must
// end in the five letters "Intro", because build cuts them off to name the zone's entities.
const std::array<std::string, kZones> kIntros = {"SceneZeroIntro",  "SceneOneIntro",  "SceneTwoIntro",
                                                 "SceneThreeIntro", "SceneFourIntro", "SceneFiveIntro",
                                                 "SceneSixIntro",   "SceneEightIntro"};
using Open = std::array<bool, kZones>;   // zone buttons' interactable flags, Zero..Six, Eight

// The zone-select screen as its scene builds it: every zone button clicks with ButtonSound and its
// zone operation, play calls PlayButton. The scene starts with every button interactable and every
// image and panel shown, so what the screen leaves alone stays visible.
struct ZoneScreen {
    // Must stay ahead of audio: members are initialised in declaration order, and the audio
    // initialiser needs a finished world.
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    ZoneSelect* zones = nullptr;
    std::array<Entity*, kZones> buttons{};
    std::array<Entity*, kZones> panels{};
    std::array<Entity*, kZones> numbers{};   // nullptr for zone Zero
    std::array<Entity*, kZones> locks{};     // nullptr for zone Zero
    Entity* play = nullptr;
    Entity* prompt = nullptr;
    Entity* cover = nullptr;
    Entity* left = nullptr;
    Entity* right = nullptr;

    // A negative `unlocked` or `broj` is stored as it is; INT_MIN leaves the key absent.
    ZoneScreen(int unlocked, int broj) {
        // Both keys are written before the scene is loaded, because the screen takes its values
        // when it is made and does not follow later changes to the store.
        if (unlocked != kAbsent) w.store().setInt(keys::UnlockedNumber, unlocked);
        if (broj != kAbsent) w.store().setInt(keys::BrojOsam, broj);
        // The builder captures this, so loading the scene again points zones, buttons and the
        // other members at the new entities instead of the old ones.
        w.registerScene("ZoneSelect", [this](World& world) { build(world); });
        // One entity is enough for an intro scene, as the tests ask only which scene is active.
        for (const std::string& intro : kIntros) w.registerScene(intro, [](World& world) { world.createEntity("intro"); });
        w.loadScene("ZoneSelect");
    }
    static constexpr int kAbsent = INT32_MIN;

    void build(World& world) {
        makeSceneManager(world, {"MenuTheme", "Button"});
        zones = &world.createEntity("zoneSelect").add<ZoneSelect>();
        // The click handlers capture z by reference, which binds to the component and not to this
        // local name, so they still work after build returns, for as long as the component exists.
        ZoneSelect& z = *zones;
        // Tables of addresses let one loop fill the screen's separately named fields. Each must
        // follow the order of kIntros, or a button would be paired with another zone's panel or
        // operation.
        Handle<Button>* zoneButtons[kZones] = {&z.zoneZero, &z.zoneOne,  &z.zoneTwo, &z.zoneThree,
                                               &z.zoneFour, &z.zoneFive, &z.zoneSix, &z.zoneEight};
        Handle<Entity>* zonePanels[kZones] = {&z.zoneZeroIMG, &z.zoneOneIMG,  &z.zoneTwoIMG, &z.zoneThreeIMG,
                                              &z.zoneFourIMG, &z.zoneFiveIMG, &z.zoneSixIMG, &z.zoneEightIMG};
        // Zone Zero has neither a number nor a lock image. Its null slot here and in zoneLocks
        // must not be dereferenced, so the loop handles these images only for k above 0.
        Handle<Entity>* zoneNumbers[kZones] = {nullptr,        &z.levelNbOne,  &z.levelNbTwo, &z.levelNbThree,
                                               &z.levelNbFour, &z.levelNbFive, &z.levelNbSix, &z.levelNbEight};
        Handle<Entity>* zoneLocks[kZones] = {nullptr,       &z.lockNbOne,  &z.lockNbTwo, &z.lockNbThree,
                                             &z.lockNbFour, &z.lockNbFive, &z.lockNbSix, &z.lockNbEight};
        void (ZoneSelect::*select[kZones])() = {&ZoneSelect::ZeroButton, &ZoneSelect::OneButton,
                                                &ZoneSelect::TwoButton,  &ZoneSelect::ThreeButton,
                                                &ZoneSelect::FourButton, &ZoneSelect::FiveButton,
                                                &ZoneSelect::SixButton,  &ZoneSelect::EightButton};
        for (int k = 0; k < kZones; ++k) {
            const std::string name = kIntros[k].substr(0, kIntros[k].size() - 5);   // "SceneTwo"
            buttons[k] = &world.createEntity(name + "BTN");
            Button& b = buttons[k]->add<Button>();
            b.addClick([&z] { z.ButtonSound(); });
            // The init capture copies the member pointer out of the table, since select is a local
            // array that is gone by the time a click arrives.
            b.addClick([&z, op = select[k]] { (z.*op)(); });
            *zoneButtons[k] = b;
            panels[k] = &world.createEntity(name + "IMG");
            *zonePanels[k] = panels[k];
            if (k > 0) {
                numbers[k] = &world.createEntity(name + "Number");
                locks[k] = &world.createEntity(name + "Lock");
                *zoneNumbers[k] = numbers[k];
                *zoneLocks[k] = locks[k];
            }
        }
        play = &world.createEntity("playBTN");
        Button& p = play->add<Button>();
        p.setClick([&z] { z.PlayButton(); });
        z.playBTN = p;
        prompt = &world.createEntity("zoneSelectIMG");
        z.zoneSelectIMG = prompt;
        cover = &world.createEntity("transitionIMG");
        // Unlike the other images this one starts hidden, so finding it active later shows that
        // PlayButton switched it on.
        cover->setActive(false);
        z.transitionIMG = cover;
        left = &world.createEntity("strelicaLeft");
        right = &world.createEntity("strelicaRight");
        z.strelicaLeft = left;
        z.strelicaRight = right;
    }

    bool open(int k) const { return buttons[k]->get<Button>()->interactable; }
    Open opened() const {
        Open o{};
        for (int k = 0; k < kZones; ++k) o[k] = open(k);
        return o;
    }
    bool playable() const { return play->get<Button>()->interactable; }
    void frames(int n) { w.frames(n, kFrame); }

    // Checks the whole result of choosing zone k: its intro is the scene to load, play is enabled,
    // the two side images are shown and the prompt is gone.
    void expectSelected(int k) {
        EXPECT_EQ(zones->sceneName, kIntros[k]);
        EXPECT_TRUE(playable());
        EXPECT_TRUE(left->activeSelf());
        EXPECT_TRUE(right->activeSelf());
        EXPECT_FALSE(prompt->activeSelf());
        const bool flags[kZones] = {zones->zoneZeroActive, zones->zoneOneActive,  zones->zoneTwoActive,
                                    zones->zoneThreeActive, zones->zoneFourActive, zones->zoneFiveActive,
                                    zones->zoneSixActive,  zones->zoneEightActive};
        // Comparing with z == k tests both directions: the chosen zone's panel and flag are on,
        // and the other seven are off, so a leftover from an earlier choice fails too.
        for (int z = 0; z < kZones; ++z) {
            EXPECT_EQ(panels[z]->activeSelf(), z == k) << "panel " << z;
            EXPECT_EQ(flags[z], z == k) << "flag " << z;
        }
    }
};

// Turns the flags into text such as "11010000" (Zero, One and Three open), so a failed comparison
// prints a pattern that can be read zone by zone.
std::string describe(const Open& o) {
    std::string s;
    for (bool b : o) s += b ? '1' : '0';
    return s;
}

TEST(ZoneSelect, OpensZonesByTheUnlockLevelAndZoneEightByItsFlag) {
    struct Case {
        int unlocked, broj;
        Open open;        // Zero..Six, Eight
    };
    constexpr int absent = ZoneScreen::kAbsent;
    // Level 3 opens Zero to Three, and levels above 6 add nothing. Eight looks only at its own
    // value: 2 and 9 open it, while 0, 1 and -3 leave it closed.
    const Case cases[] = {
        {absent, absent, {1, 0, 0, 0, 0, 0, 0, 0}},   // a first start
        {3, 0, {1, 1, 1, 1, 0, 0, 0, 0}},
        {6, 1, {1, 1, 1, 1, 1, 1, 1, 0}},
        {7, 0, {1, 1, 1, 1, 1, 1, 1, 0}},             // 7 is the same as 6
        {0, 2, {1, 0, 0, 0, 0, 0, 0, 1}},             // Eight opens independently of the unlock level
        {4, 9, {1, 1, 1, 1, 1, 0, 0, 1}},
        {6, -3, {1, 1, 1, 1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("UnlockedNumber " + std::to_string(c.unlocked) + ", BrojOsam " + std::to_string(c.broj));
        ZoneScreen s(c.unlocked, c.broj);
        // A missing key reads as 0, whereas a stored negative value such as -3 is kept unchanged.
        EXPECT_EQ(s.zones->unlockedNumber, c.unlocked == absent ? 0 : c.unlocked);
        EXPECT_EQ(s.zones->brojOsam, c.broj == absent ? 0 : c.broj);
        EXPECT_EQ(describe(s.opened()), describe(c.open));
        // Starts at 1 because slot 0 of numbers and locks is null. The two images are opposites:
        // an open zone shows its number, a closed one its lock.
        for (int k = 1; k < kZones; ++k) {
            EXPECT_EQ(s.numbers[k]->activeSelf(), c.open[k]) << "number image " << k;
            EXPECT_EQ(s.locks[k]->activeSelf(), !c.open[k]) << "lock image " << k;
        }
        EXPECT_EQ(s.audio.plays("MenuTheme"), 1);
        EXPECT_TRUE(s.prompt->activeSelf());
        for (Entity* panel : s.panels) EXPECT_FALSE(panel->activeSelf()) << panel->name();
        EXPECT_FALSE(s.left->activeSelf());
        EXPECT_FALSE(s.right->activeSelf());
        EXPECT_FALSE(s.cover->activeSelf());
        EXPECT_FALSE(s.playable());
        EXPECT_EQ(s.zones->sceneName, "");
    }
}

// With -1 the screen sets nothing on zones One to Six, so number and lock are both visible, as the
// scene left them. Eight is still closed, because its own value of 0 is handled separately.
TEST(ZoneSelect, ANegativeUnlockLevelLeavesZonesOneToSixAsTheSceneHasThem) {
    ZoneScreen s(-1, 0);
    EXPECT_EQ(describe(s.opened()), "11111110");
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(s.numbers[k]->activeSelf());
        EXPECT_TRUE(s.locks[k]->activeSelf());
    }
    ASSERT_TRUE(clickButton(*s.buttons[3]));
    EXPECT_EQ(describe(s.opened()), "11101110") << "nothing re-opened or closed but the selection";
}

TEST(ZoneSelect, SelectingAZoneShowsItsPanelAndReopensTheOthersTheLevelAllows) {
    struct Case {
        int unlocked, broj, zone;
        const char* open;   // Zero..Six, Eight after the selection
    };
    // Each pattern is the set of zones the saved values allow, minus the chosen one. For {3, 2, 1}
    // the allowed set is 11110001, and choosing One clears index 1, giving 10110001.
    const Case cases[] = {
        {0, 0, 0, "00000000"},
        {3, 0, 2, "11010000"},
        {7, 0, 3, "11101110"},
        {6, 2, kEight, "11111110"},
        {3, 2, 1, "10110001"},
        {0, 2, 0, "00000001"},
        {0, 2, kEight, "10000000"},
        // A locked zone Six stays locked when Eight is chosen.
        {3, 2, kEight, "11110000"},
        {5, 2, kEight, "11111100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("UnlockedNumber " + std::to_string(c.unlocked) + ", BrojOsam " + std::to_string(c.broj) +
                     ", zone " + std::to_string(c.zone));
        ZoneScreen s(c.unlocked, c.broj);
        s.frames(1);
        // Forgets the sounds played while the screen opened, so the count below belongs to this
        // one click.
        s.audio.clear();
        ASSERT_TRUE(clickButton(*s.buttons[c.zone]));
        EXPECT_EQ(s.audio.plays("Button"), 1) << "the scene's ButtonSound";
        s.expectSelected(c.zone);
        EXPECT_EQ(describe(s.opened()), c.open);
        EXPECT_FALSE(clickButton(*s.buttons[c.zone])) << "the selected zone cannot be pressed again";
    }
}

// Several choices on one screen show that each gives back the button the last one disabled. The
// saved values allow 11110001, so going from Three to Eight turns 11100001 into 11110000.
TEST(ZoneSelect, ANewSelectionMovesPanelFlagsAndTheDisabledButton) {
    ZoneScreen s(3, 2);
    ASSERT_TRUE(clickButton(*s.buttons[1]));
    ASSERT_TRUE(clickButton(*s.buttons[3]));
    s.expectSelected(3);
    EXPECT_EQ(describe(s.opened()), "11100001");
    ASSERT_TRUE(clickButton(*s.buttons[kEight]));
    s.expectSelected(kEight);
    EXPECT_EQ(describe(s.opened()), "11110000");
    ASSERT_TRUE(clickButton(*s.buttons[0]));
    s.expectSelected(0);
    EXPECT_EQ(describe(s.opened()), "01110001");
    EXPECT_FALSE(clickButton(*s.buttons[4])) << "locked";
}

TEST(ZoneSelect, PlayWaitsForAZoneThenLoadsItsIntroBehindTheCover) {
    for (int k = 0; k < kZones; ++k) {
        SCOPED_TRACE(kIntros[k]);
        // Level 6 with 2 for Eight opens all eight zones, so the loop can press every one of them.
        ZoneScreen s(6, 2);
        s.frames(1);
        EXPECT_FALSE(clickButton(*s.play)) << "no zone chosen yet";
        // Twenty frames are 1.25 s, about twice the wait before a load, so a load started by the
        // refused click would have happened by now.
        s.frames(20);
        EXPECT_EQ(s.w.activeSceneName(), "ZoneSelect");

        ASSERT_TRUE(clickButton(*s.buttons[k]));
        // The zone click has already played "Button" once. Clearing it leaves only the sound
        // PlayButton makes itself, as play has no ButtonSound handler.
        s.audio.clear();
        ASSERT_TRUE(clickButton(*s.play));
        EXPECT_EQ(s.audio.plays("Button"), 1);
        EXPECT_TRUE(s.cover->activeSelf());
        s.frames(9);   // 0.5625 s
        EXPECT_EQ(s.w.activeSceneName(), "ZoneSelect");
        s.frames(1);   // 0.625 s
        EXPECT_EQ(s.w.activeSceneName(), kIntros[k]);
    }
}

TEST(ZoneSelect, TheTransitionWaitsInScaledTime) {
    ZoneScreen s(0, 0);
    ASSERT_TRUE(clickButton(*s.buttons[0]));
    s.w.setTimeScale(0);
    ASSERT_TRUE(clickButton(*s.play));
    // At 1/16 s a frame this would be 6.25 s of running time, far beyond the 0.6 s wait, yet at
    // scale 0 the load must not come.
    s.frames(100);
    EXPECT_TRUE(s.cover->activeSelf());
    EXPECT_EQ(s.w.activeSceneName(), "ZoneSelect");
    s.w.setTimeScale(1);
    s.frames(10);
    EXPECT_EQ(s.w.activeSceneName(), "SceneZeroIntro");
}

TEST(ZoneSelect, SavedValuesChangedWhileOpenCountOnlyWhenTheScreenIsMadeAgain) {
    ZoneScreen s(0, 0);
    s.w.store().setInt(keys::UnlockedNumber, 6);
    s.w.store().setInt(keys::BrojOsam, 2);
    s.frames(2);
    ASSERT_TRUE(clickButton(*s.buttons[0]));
    // Level 6 is already in the store, but choosing Zero re-opens nothing: the screen still works
    // with the 0 it read when it was made.
    EXPECT_EQ(describe(s.opened()), "00000000");

    // Runs build again, so the next line reads new buttons. Nothing is chosen on the new screen,
    // so all eight are open.
    s.w.loadScene("ZoneSelect");
    EXPECT_EQ(describe(s.opened()), "11111111");
}

}  // namespace
}  // namespace iw::test
