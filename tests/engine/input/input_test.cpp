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
    HeadlessRunner runner{world};
    void SetUp() override {
        world.registerScene("S",
                            [this](World& w) { watcher = &w.createEntity("watcher").add<InputWatcher>(); });
        runner.load("S");
    }
};

TEST_F(InputTest, EdgesLastOneFrameAndHoldingSpansTheFramesBetween) {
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
    runner.beforeFrame = [](World& w, long long frame) {
        if (frame == 2) w.input().pressKey(Key::Space);
        if (frame == 3) w.input().releaseKey(Key::Space);
    };
    runner.run(3);
    EXPECT_THAT(watcher->key, ElementsAre("---", "dh-", "--u"));
    EXPECT_EQ(runner.framesRun(), 3);
}

// What a component saw of pad A and the steering each frame.
class PadWatcher : public Component {
public:
    std::vector<std::string> a;
    std::vector<glm::vec2> steer;

private:
    void frameTick() override {
        const Input& in = world().input();
        a.push_back(std::string(in.padButtonDown(PadButton::A) ? "d" : "-") + (in.padButton(PadButton::A) ? "h" : "-") +
                    (in.padButtonUp(PadButton::A) ? "u" : "-"));
        steer.push_back(in.padDirection());
    }
};

TEST(PadInput, AnyPadHoldsAButtonAndAPadPulledOutLetsGoOfWhatItHeld) {
    QuietWorld world;
    PadWatcher* watcher = nullptr;
    world.registerScene("S", [&](World& w) { watcher = &w.createEntity("watcher").add<PadWatcher>(); });
    HeadlessRunner runner{world};
    runner.load("S");
    auto ev = [](Type type, int pad, PadButton b = PadButton::A, glm::vec2 stick = {}) {
        InputEvent e{type};
        e.pad = pad;
        e.button = b;
        e.stick = stick;
        return e;
    };
    runner.run(7, {{1, ev(Type::PadAdded, 3)},
                   {1, ev(Type::PadAdded, 8)},
                   {2, ev(Type::PadButtonDown, 3)},
                   {3, ev(Type::PadButtonDown, 8)},   // the second pad joins: no new edge
                   {4, ev(Type::PadButtonUp, 3)},     // still held by the other
                   {2, ev(Type::PadStick, 8, PadButton::A, {0.9f, 0.0f})},
                   {5, ev(Type::PadRemoved, 8)},      // pulled out mid-press
                   {6, ev(Type::PadButtonDown, 3)},
                   {6, ev(Type::PadRemoved, 3)}});
    EXPECT_THAT(watcher->a, ElementsAre("---", "dh-", "-h-", "-h-", "--u", "d-u", "---"));
    EXPECT_EQ(world.input().padCount(), 0);
    // Pad 8's stick drove until it was pulled out; nothing is left steering.
    EXPECT_GT(watcher->steer[3].x, 0.8f);
    EXPECT_EQ(watcher->steer[4], glm::vec2(0.0f));
}

TEST(PadInput, TheStickHasADeadZoneTheFurthestPushWinsAndTheDpadOverridesIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, glm::vec2>> sticks;
        std::vector<PadButton> dpad;
        glm::vec2 want;
    };
    const float half = (0.625f - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone);
    const std::vector<Case> cases{
        {"resting drift reads nothing", {{1, {0.2f, -0.1f}}}, {}, {0, 0}},
        {"past the dead zone, rescaled", {{1, {0.0f, 0.625f}}}, {}, {0, half}},
        {"full push reaches 1", {{1, {-1.0f, 0.0f}}}, {}, {-1, 0}},
        {"the pad pushed furthest steers", {{1, {0.5f, 0.0f}}, {2, {0.0f, -1.0f}}}, {}, {0, -1}},
        {"the d-pad wins over the stick", {{1, {1.0f, 0.0f}}}, {PadButton::DpadLeft}, {-1, 0}},
        {"a d-pad diagonal is one long", {}, {PadButton::DpadUp, PadButton::DpadRight}, glm::normalize(glm::vec2(1, 1))},
        {"a reading past the rim is kept to it", {{1, {3.0f, 0.0f}}}, {}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input in;
        for (auto [pad, at] : c.sticks) in.padStick(pad, at);
        for (PadButton b : c.dpad) in.padPress(1, b);
        in.sample();
        EXPECT_NEAR(in.padDirection().x, c.want.x, 1e-5f);
        EXPECT_NEAR(in.padDirection().y, c.want.y, 1e-5f);
    }
}

// Settings store keys by name: every key needs its own name, and the name must lead back to it.
TEST(KeyNames, EveryKeyHasItsOwnNameAndTheNameGivesTheKeyBack) {
    std::set<std::string> seen;
    for (int k = 0; k < int(Key::Count); ++k) {
        const std::string name = keyName(Key(k));
        EXPECT_FALSE(name.empty()) << "key " << k;
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        EXPECT_EQ(keyFromName(name), Key(k)) << name;
    }
    EXPECT_EQ(keyFromName(""), std::nullopt);
    EXPECT_EQ(keyFromName("a"), std::nullopt) << "names are exact";
    EXPECT_EQ(keyName(Key::Count), "");
}

}  // namespace
}  // namespace iw::test
