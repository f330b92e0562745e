#include "game/player/choose_control.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/services/saved_keys.h"
#include "tests/game/player/ship_scene.h"

namespace iw::test {
namespace {

// The choice panel next to the ship scene. `saved` < 0 leaves "ControlNumber" absent.
struct Panel {
    ShipScene s;
    ChooseControl* choose = nullptr;
    Button *freeRoam = nullptr, *leftRight = nullptr, *ok = nullptr;
    Entity *freeRoamMark = nullptr, *leftRightMark = nullptr, *moveLeft = nullptr, *moveRight = nullptr;

    explicit Panel(int saved, ShipOptions ship = {}) : s(ship) {
        if (saved >= 0) s.w.store().setInt(keys::ControlNumber, saved);
        World::BuildScope scope(s.w);
        auto button = [&](const char* name) { return &s.w.createEntity(name).add<Button>(); };
        freeRoam = button("FreeRoamBTN");
        leftRight = button("LeftRightBTN");
        ok = button("OkBTN");
        freeRoamMark = &s.w.createEntity("FreeRoamIMG");
        leftRightMark = &s.w.createEntity("LeftRightIMG");
        moveLeft = &s.w.createEntity("MoveLeftBtn");
        moveRight = &s.w.createEntity("MoveRightBtn");
        choose = &s.w.createEntity("ChooseControl").add<ChooseControl>();
        choose->freeRoamBTN = freeRoam;
        choose->leftRightBTN = leftRight;
        choose->okBTN = ok;
        choose->freeRoamIMG = freeRoamMark;
        choose->leftRightIMG = leftRightMark;
        choose->moveLeftBtn = moveLeft;
        choose->moveRightBtn = moveRight;
    }

    // Which scheme the panel shows, as one string: enabled movements, buttons, marks, arrows, OK.
    std::string state() const {
        auto b = [](bool on) { return on ? '1' : '0'; };
        return std::string{b(s.roam->enabled()), b(s.leftRight->enabled()), ' ',
                           b(freeRoam->interactable), b(leftRight->interactable), ' ',
                           b(freeRoamMark->activeSelf()), b(leftRightMark->activeSelf()), ' ',
                           b(moveLeft->activeSelf()), b(moveRight->activeSelf()), ' ',
                           b(ok->interactable)};
    }
};

// roam/leftRight enabled, freeRoam/leftRight interactable, marks, arrows, OK
constexpr const char* kFreeRoamState = "10 01 10 00 1";
constexpr const char* kLeftRightState = "01 10 01 11 1";

TEST(ChooseControl, CreationAppliesTheSavedScheme) {
    struct Case {
        int saved;
        const char* expected;
    };
    // Absent (or any other value): both movements as the scene set them, OK stays disabled.
    const Case cases[] = {{1, kFreeRoamState}, {2, kLeftRightState}, {-1, "11 11 11 11 0"}, {0, "11 11 11 11 0"},
                          {7, "11 11 11 11 0"}};
    for (const Case& c : cases) {
        Panel p(c.saved, ShipOptions{true, true});
        EXPECT_EQ(p.choose->controlNumber, c.saved < 0 ? 0 : c.saved);
        EXPECT_EQ(p.state(), c.expected) << "saved " << c.saved;
        EXPECT_EQ(p.s.errors(), 0);
    }
}

TEST(ChooseControl, ChoosingASchemeSavesAndAppliesIt) {
    Panel p(-1);
    p.s.w.frames(1);
    p.s.ship->transform.setPosition({1, 2, 0});

    // The panel's buttons call the operations by name.
    ASSERT_TRUE(p.choose->callOperation("FreeRoam"));
    EXPECT_EQ(p.s.w.store().getInt(keys::ControlNumber), 1);
    EXPECT_EQ(p.state(), kFreeRoamState);
    EXPECT_EQ(p.s.at(), glm::vec3(1, 2, 0));

    // Left-right cannot move vertically, so the ship goes back to its start height.
    p.choose->LeftRight();
    EXPECT_EQ(p.s.w.store().getInt(keys::ControlNumber), 2);
    EXPECT_EQ(p.state(), kLeftRightState);
    EXPECT_EQ(p.s.at(), glm::vec3(0, -3.4f, 0));

    // The choice holds for the next scene.
    p.s.w.frames(1);
    EXPECT_EQ(p.s.w.store().getInt(keys::ControlNumber), 2);
}

TEST(ChooseControl, ChosenSchemeIsTheOneThatMovesTheShip) {
    Panel p(2, ShipOptions{true, false});
    p.s.w.frames(1);
    p.s.w.input().pressKey(Key::D);
    p.s.w.input().pointerDown(p.s.screenOf({0, 0}));
    p.s.w.frames(1);
    p.s.w.input().pointerMove(p.s.screenOf({0, 2}));
    p.s.w.frames(5);
    EXPECT_GT(p.s.at().x, 0.0f);
    EXPECT_FLOAT_EQ(p.s.at().y, -3.4f);
}

}  // namespace
}  // namespace iw::test
