/*
 * Feeds key and pointer events to a world by frame number through a HeadlessRunner and records
 * what a component reads from the input in each frame tick. The fixture's scene builder hands out
 * the watcher pointer, so that pointer is valid only after SetUp has loaded the scene. Each runner
 * test then compares one flag string per frame with an expected list. The key name test needs no
 * world and checks that names and keys map one to one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/headless/headless_runner.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

using ::testing::ElementsAre;
using Type = InputEvent::Type;

// What a component saw of the Space key and the pointer in each frame tick, as "d h u" flags.
class InputWatcher : public Component {
public:
    std::vector<std::string> key, pointer;
    std::vector<glm::vec2> at;

private:
    static std::string flags(bool d, bool h, bool u) {
        // The middle flag is the state after the frame's events, so a press and release within one
        // frame reads "d-u", with no "h".
        return std::string(d ? "d" : "-") + (h ? "h" : "-") + (u ? "u" : "-");
    }
    void frameTick() override {
        const Input& in = world().input();
        key.push_back(flags(in.keyDown(Key::Space), in.key(Key::Space), in.keyUp(Key::Space)));
        pointer.push_back(flags(in.pointerWentDown(), in.pointerHeld(), in.pointerWentUp()));
        at.push_back(in.pointerPosition());
    }
};

struct InputTest : ::testing::Test {
    QuietWorld world;
    InputWatcher* watcher = nullptr;
    // Declared after the world it is initialised with, since members are built in the order of
    // their declaration.
    HeadlessRunner runner{world};
    void SetUp() override {
        world.registerScene("S",
                            [this](World& w) { watcher = &w.createEntity("watcher").add<InputWatcher>(); });
        runner.load("S");
    }
};

TEST_F(InputTest, EdgesLastOneFrameAndHoldingSpansTheFramesBetween) {
    // Frames count from 1, so the KeyDown of frame 2 shows in the second entry. The events need
    // not be listed in frame order: here 5 stands before 3.
    runner.run(7, {{2, {Type::KeyDown, Key::Space, {}}},
                   {5, {Type::KeyUp, Key::Space, {}}},
                   {3, {Type::PointerDown, Key::Space, {10, 20}}},
                   {4, {Type::PointerMove, Key::Space, {30, 40}}},
                   {6, {Type::PointerUp, Key::Space, {50, 60}}}});
    EXPECT_THAT(watcher->key, ElementsAre("---", "dh-", "-h-", "-h-", "--u", "---", "---"));
    EXPECT_THAT(watcher->pointer, ElementsAre("---", "---", "dh-", "-h-", "-h-", "--u", "---"));
    EXPECT_THAT(watcher->at, ElementsAre(glm::vec2(0), glm::vec2(0), glm::vec2(10, 20), glm::vec2(30, 40),
                                         glm::vec2(30, 40), glm::vec2(50, 60), glm::vec2(50, 60)));
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveBothEdgesAndARepeatGivesNoNewDown) {
    runner.run(4, {{1, {Type::KeyDown, Key::Space, {}}},
                   {1, {Type::KeyUp, Key::Space, {}}},
                   {2, {Type::KeyDown, Key::Space, {}}},
                   {3, {Type::KeyDown, Key::Space, {}}},  // auto-repeat while held
                   {2, {Type::PointerDown, Key::Space, {1, 1}}},
                   {2, {Type::PointerUp, Key::Space, {2, 2}}}});
    EXPECT_THAT(watcher->key, ElementsAre("d-u", "dh-", "-h-", "-h-"));
    EXPECT_THAT(watcher->pointer, ElementsAre("---", "d-u", "---", "---"));
}

TEST_F(InputTest, ABotPressesKeysForTheFrameAboutToRun) {
    // The callback gets the number of the frame about to run, so a key pressed at 2 shows its down
    // edge in the second entry.
    runner.beforeFrame = [](World& w, long long frame) {
        if (frame == 2) w.input().pressKey(Key::Space);
        if (frame == 3) w.input().releaseKey(Key::Space);
    };
    runner.run(3);
    EXPECT_THAT(watcher->key, ElementsAre("---", "dh-", "--u"));
    EXPECT_EQ(runner.framesRun(), 3);
}

// Settings store keys by name: every key needs its own name, and the name must lead back to it.
TEST(KeyNames, EveryKeyHasItsOwnNameAndTheNameGivesTheKeyBack) {
    std::set<std::string> seen;
    // The loop relies on the key values running from 0 up to Count without gaps.
    for (int k = 0; k < int(Key::Count); ++k) {
        const std::string name = keyName(Key(k));
        EXPECT_FALSE(name.empty()) << "key " << k;
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        EXPECT_EQ(keyFromName(name), Key(k)) << name;
    }
    EXPECT_EQ(keyFromName(""), std::nullopt);
    EXPECT_EQ(keyFromName("a"), std::nullopt) << "names are exact";
    // Count is not a key: it has the empty name, which in turn leads to no key.
    EXPECT_EQ(keyName(Key::Count), "");
}

}  // namespace
}  // namespace iw::test
