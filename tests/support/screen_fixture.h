#pragma once
// The game's real scenes in a world with a fresh in-memory save, stepped at the headless frame
// time, and tapped by the buttons' names the way a finger taps them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace iw::test {

class ScreenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    World world{WorldOptions{1, false}};

    void SetUp() override {
        world.setStore(SavedStore::inMemory());
        registerScenes(world);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    Button& named(const std::string& name) {
        for (Button* b : world.findObjects<Button>())
            if (b->entity().name() == name) return *b;
        throw std::runtime_error("no button " + name + " in " + world.activeSceneName());
    }
    // A tap on the button's centre, through the UI's own hit test; true when it acted.
    bool tap(const std::string& name) {
        Button& b = named(name);
        if (!b.interactable) return false;  // the hit test passes over a disabled button
        Button* hit = buttonAt(world, b.rect.centre());
        EXPECT_EQ(hit, &b) << name << " is covered";
        return hit == &b && b.click();
    }
    // The text of the named text widget.
    std::string text(const std::string& name) {
        for (TextWidget* t : world.findObjects<TextWidget>())
            if (t->entity().name() == name) return t->text;
        throw std::runtime_error("no text " + name + " in " + world.activeSceneName());
    }
    // Frames until the scene is `scene` (at most two seconds).
    bool arrivesAt(const std::string& scene) {
        for (int i = 0; i < 60 && world.activeSceneName() != scene; ++i) world.step(kFrame);
        return world.activeSceneName() == scene;
    }
};

}  // namespace iw::test
