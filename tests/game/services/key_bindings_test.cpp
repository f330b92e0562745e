/*
 * Checks how key bindings are changed, stored and used for steering. Rebinding edits a plain
 * value, save writes key names into a store, and load builds a fresh set from it, using defaults
 * where the stored names cannot serve. The last test feeds an Input a key press and a sample
 * before it asks the steering queries, which take account of the arrows as well as the bound keys.
 */
#include "game/services/key_bindings.h"

#include <gtest/gtest.h>

#include "game/services/saved_keys.h"

namespace iw::test {
namespace {

TEST(KeyBindings, RebindingToAKeyInUseSwapsSoNoKeyDoesTwoThings) {
    KeyBindings b;
    b.rebind(BoundAction::SteerLeft, Key::J);
    EXPECT_EQ(b.steerLeft, Key::J);
    b.rebind(BoundAction::Bomb, Key::J);   // steer left's key: steer left takes bomb's old B
    EXPECT_EQ(b.bomb, Key::J);
    EXPECT_EQ(b.steerLeft, Key::B);
    b.rebind(BoundAction::Pause, Key::P);
    EXPECT_EQ(b.pause, Key::P);
    // Steer right took no part in the swaps above, so it still has its default.
    EXPECT_EQ(b.steerRight, Key::D);
}

TEST(KeyBindings, SavedByNameAndABrokenSaveFallsBackToTheDefaults) {
    SavedStore store = SavedStore::inMemory();
    EXPECT_EQ(KeyBindings::load(store).pause, Key::Escape) << "a fresh save: the defaults";
    KeyBindings b;
    b.rebind(BoundAction::SteerRight, Key::L);
    b.rebind(BoundAction::Pause, Key::P);
    b.save(store);
    EXPECT_EQ(store.getString(keys::KeySteerRight), "L");
    const KeyBindings back = KeyBindings::load(store);
    EXPECT_EQ(back.steerRight, Key::L);
    EXPECT_EQ(back.pause, Key::P);
    EXPECT_EQ(back.steerLeft, Key::A);

    store.setString(keys::KeyBomb, "NoSuchKey");
    EXPECT_EQ(KeyBindings::load(store).bomb, Key::B) << "an unknown name keeps that default";
    EXPECT_EQ(KeyBindings::load(store).steerRight, Key::L);
    store.setString(keys::KeyBomb, "L");   // by hand: one key for two actions
    // Steer right was saved as L, so the edited bomb name makes a duplicate. Both actions in the
    // clash go back to their defaults, D and B, not only the one edited last.
    const KeyBindings clash = KeyBindings::load(store);
    EXPECT_EQ(clash.steerRight, Key::D);
    EXPECT_EQ(clash.bomb, Key::B);
}

TEST(KeyBindings, TheArrowsSteerTooUnlessBoundToAnotherAction) {
    struct Case {
        const char* what;
        BoundAction rebound;
        Key key;
        Key held;
        bool left, right;
    };
    // Rows that put Pause on Escape rebind it to its own default, so the default set stays in
    // force. An explicit binding beats the arrow's built-in meaning: with bomb on the left arrow
    // nothing steers, and with steer right there the left arrow steers right.
    const Case cases[] = {
        {"defaults, A", BoundAction::Pause, Key::Escape, Key::A, true, false},
        {"defaults, left arrow", BoundAction::Pause, Key::Escape, Key::Left, true, false},
        {"defaults, right arrow", BoundAction::Pause, Key::Escape, Key::Right, false, true},
        {"left on J, old A", BoundAction::SteerLeft, Key::J, Key::A, false, false},
        {"left on J, J", BoundAction::SteerLeft, Key::J, Key::J, true, false},
        {"left on J, left arrow still", BoundAction::SteerLeft, Key::J, Key::Left, true, false},
        {"bomb on the left arrow", BoundAction::Bomb, Key::Left, Key::Left, false, false},
        {"right on the left arrow", BoundAction::SteerRight, Key::Left, Key::Left, false, true},
    };
    for (const Case& c : cases) {
        KeyBindings b;
        b.rebind(c.rebound, c.key);
        Input input;
        input.pressKey(c.held);
        input.sample();
        EXPECT_EQ(b.steerLeftHeld(input), c.left) << c.what;
        EXPECT_EQ(b.steerRightHeld(input), c.right) << c.what;
        // This is the first sample with the key down, so held and pressed agree and one expected
        // value serves both.
        EXPECT_EQ(b.steerLeftPressed(input), c.left) << c.what;
    }
}

}  // namespace
}  // namespace iw::test
