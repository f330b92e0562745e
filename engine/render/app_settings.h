#pragma once
// Settings of the application as a whole, kept for the run (not per scene).

#include "engine/core/world.h"

namespace iw {

// What the platform reports about the network.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class AppSettings final : public Service {
public:
    int targetFrameRate = 30;  // frames per second the front end paces to; 0 or below = as fast as it can
    NetworkReachability internetReachability =
        NetworkReachability::ReachableViaLocalAreaNetwork;  // set by the platform or a test
    bool quitRequested = false;  // the game asks to close (the menu's quit); the front end closes after the frame

    // The world's settings, provided on first use.
    static AppSettings& of(World& world) {
        if (auto* s = world.service<AppSettings>()) return *s;
        return world.provide(std::make_unique<AppSettings>());
    }
};

}  // namespace iw
