/*
 * Hooks append "label.hook" lines to one vector that several probes can share, so its order is the
 * order of the calls across all of them. Stepping a QuietWorld drives the hooks.
 */
#pragma once
// A component that writes every hook it receives to a shared journal, for lifecycle tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace iw::test {

using Journal = std::vector<std::string>;

class Probe : public Component {
public:
    explicit Probe(std::shared_ptr<Journal> journal, std::string label)
        : journal(std::move(journal)), label(std::move(label)) {}

    // Shared ownership lets a test still read the "remove" line after the probe is gone; must not
    // be null, since note() doesn't check.
    std::shared_ptr<Journal> journal;
    std::string label;
    // Optional; an empty one is skipped. Each must be set before its hook runs.
    std::function<void(Probe&)> whenCreated, whenStarted, whenTicked;

private:
    // With label "a", touching an entity named "wall" adds "a.contact:wall".
    void note(const std::string& hook) { journal->push_back(label + "." + hook); }
    void onCreate() override {
        note("create");
        // Runs after the note, so whatever the callback sets off is journalled after "create".
        if (whenCreated) whenCreated(*this);
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override {
        note("start");
        if (whenStarted) whenStarted(*this);
    }
    void physicsTick() override { note("physics"); }
    void frameTick() override {
        note("tick");
        if (whenTicked) whenTicked(*this);
    }
    void lateTick() override { note("late"); }
    void onContact(Entity& other) override { note("contact:" + other.name()); }
    void onCollisionBegin(Entity& other) override { note("collisionBegin:" + other.name()); }
    void onCollisionEnd(Entity& other) override { note("collisionEnd:" + other.name()); }
    void onRemove() override { note("remove"); }
};

// A world with a muted log, stepping at the headless frame time.
struct QuietWorld : World {
    QuietWorld() : World(WorldOptions{1, false}) {}
    // With the default dt, frames(30) advances about one second; n of zero or less steps nothing.
    void frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) step(dt);
    }
};

}  // namespace iw::test
