// The start panel's line on how to fly follows the saved control scheme and the player's keys, and
// changes at once when the scheme is changed on the panel's own CONTROLS.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "game/services/key_bindings.h"
#include "game/services/saved_keys.h"
#include "tests/support/screen_fixture.h"

namespace iw {
namespace {

using StartHintTest = test::ScreenTest;

TEST_F(StartHintTest, TheLineFollowsTheSavedSchemeAndKeys) {
    struct Case {
        int controlNumber;
        Key bomb;
        const char* line;
    };
    const Case cases[] = {
        {1, Key::B, "Drag to fly - B or the orange button bombs"},
        {2, Key::B, "A / D or the arrows steer - B or the orange button bombs"},
        {2, Key::Space, "A / D or the arrows steer - Space or the orange button bombs"},
        {0, Key::B, "Pick how to fly under CONTROLS - B or the orange button bombs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        world.store().setInt(keys::ControlNumber, c.controlNumber);
        KeyBindings keys;
        keys.rebind(BoundAction::Bomb, c.bomb);
        keys.save(world.store());
        world.loadScene("SceneOne");
        frames(2);
        EXPECT_EQ(text("controlsHint"), c.line);
    }
}

TEST_F(StartHintTest, ASchemeChangedOnTheStartPanelShowsAtOnce) {
    world.store().setInt(keys::ControlNumber, 1);
    world.loadScene("SceneOne");
    frames(2);
    ASSERT_TRUE(tap("controlsBTN"));
    ASSERT_TRUE(tap("leftRightBTN"));
    frames(1);
    EXPECT_EQ(text("controlsHint"), "A / D or the arrows steer - B or the orange button bombs");
}

}  // namespace
}  // namespace iw
