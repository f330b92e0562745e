#pragma once
// A mission scene of the game's content, built through the scene table, with a scripted ad service
// for its offers; buttons are tapped through the UI's own hit test, as a finger would. A fixture
// names its scene and may install more services (a leaderboard) before the scene is built.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "game/frontend/scripted_ad_service.h"
#include "game/mission/scene_one_manager.h"

namespace iw::test {

class MissionServices : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    explicit MissionServices(std::string scene) : scene(std::move(scene)) {}

    World world{WorldOptions{1, false}};
    ScriptedAdService* ads = nullptr;
    SceneOneManager* manager = nullptr;

    // Services beyond the ads, installed before the scene is built.
    virtual void installServices() {}

    void SetUp() override {
        world.setStore(SavedStore::inMemory());
        ads = &AdService::install(world, std::make_unique<ScriptedAdService>());
        installServices();
        registerScenes(world);
        world.loadScene(scene);
        frames(2);
        manager = world.findObject<SceneOneManager>();
        ASSERT_NE(manager, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    Button& named(const std::string& name) {
        for (Button* b : world.findObjects<Button>())
            if (b->entity().name() == name) return *b;
        throw std::runtime_error("no button " + name);
    }
    bool tap(const std::string& name) {
        Button& b = named(name);
        Button* hit = buttonAt(world, b.rect.centre());
        EXPECT_EQ(hit, &b) << name << " is covered or disabled" << (hit ? " by " + hit->entity().name() : "");
        return hit == &b && hit->click();
    }

    // The start panel's offer watched to the end, then the reward panel's start taken.
    void startWithWatchedAd() {
        ASSERT_TRUE(tap(names::startAdButton));
        frames(1);
        ASSERT_TRUE(manager->adsWatched->activeInHierarchy());
        ASSERT_TRUE(tap("startWithAdsBTN"));
        frames(1);
    }

private:
    std::string scene;
};

}  // namespace iw::test
