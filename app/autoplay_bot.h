#pragma once
// The autoplay bot: plays a scene through the same input a player has, all of it through the
// InputFeed, so a recording of its run holds everything it did. It taps the on-screen buttons,
// flies the ship under the scheme the scene has chosen (dragging the pointer for free roam, holding
// A / D for left-right), keeps out of the way of enemy bullets and enemies while lining up under
// its target, and drops bombs when the screen gets crowded. In training it answers the station
// panels and bombs the balloons in its lane.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "game/services/key_bindings.h"

namespace iw {

class Bomb;
class BoxCollider2D;
class CircleCollider2D;
class HealthManager;
class NewPlayerMovement;
class PlayerMovement;
class SceneOneManager;
class ScoreManager;

class AutoplayBot {
public:
    enum class Outcome { Running, Victory, Defeat };

    struct Summary {
        long long frames = 0;
        Outcome outcome = Outcome::Running;
        int score = 0;
        int heartsLost = 0;
        int enemiesDestroyed = 0;
        int bombsDropped = 0;
    };

    explicit AutoplayBot(World& world) : world(world) {}

    // Print, at every lost heart, where the ship was and what was close to it a frame earlier.
    bool traceHits = false;

    // Before each frame: looks at the scene and queues this frame's input.
    void beforeFrame(long long frame);
    // Victory once the victory panel shows (the bot then presses its button), defeat once a
    // defeat panel shows after the start.
    Outcome outcome() const { return result; }
    // True once the outcome is known and the bot has acted on it.
    bool finished() const { return done; }
    Summary summary() const;

    static std::string outcomeName(Outcome o);

private:
    struct Track {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        long long seen = 0;
        bool enemy = false;
        float radius = 0.5f;   // centre distance at which it would hit the ship
        glm::vec2 half{0.0f};  // a box's half size (0 for a circle): radius then counts from the box's edge
        glm::vec2 offset{0.0f};   // the hit area's centre from the entity's position
        bool dash = false;     // about to dash along a known line
        bool balloon = false;  // a training balloon: flown past, or bombed when it is in the lane
        // Its entity's parts the bot reads, looked up again only when the entity gains a part (parts
        // are never taken off, so what was found stays the first of its type).
        std::size_t partsSeen = 0;
        const CircleCollider2D* circle = nullptr;
        const BoxCollider2D* box = nullptr;
        bool fighter = false;   // flies a space fighter's route
        bool magnet = false;    // a magnet bomb
    };

    bool pressButtonNamed(const std::string& name);
    // Presses the named button only when it is live, enabled and on top at its centre.
    bool pressIfOnTop(const std::string& name);
    // Training: before the start, closes the help and picks free roam (true once start may be
    // pressed); in flight, presses each station's button and takes a balloon hit as the run lost.
    bool trainingBeforeStart(long long frame);
    void trainingStations(long long frame);
    void observe(long long frame);
    void fly(long long frame);
    // What is close to the ship this frame, with the centre of each one's hit area at every look
    // ahead: the same for every place the bot weighs, so worked out once per frame.
    struct Nearby {
        struct Near {
            glm::vec2 position, half;
            float radius, reachable;   // `reachable`: the radius plus the charged margin, squared, a little over
            bool dash, box;
            glm::vec2 low, high;   // every look's hit area grown by the charged margin (and a little)
        };
        std::vector<Near> tracks;
        // How far below zero rounding can take a danger (a margin's share can round a hair under
        // zero at its edge): a bound, so a place's cost never falls under its floor.
        float shortfall = 0.0f;
        std::vector<glm::vec2> centres;   // per look ahead (every second frame), per track
        mutable std::vector<std::uint32_t> inReach;   // scratch: the tracks one approach can meet
    };
    void nearby(glm::vec2 from, Nearby& near);
    // A place's cost apart from danger and the best cost so far: a danger that cannot fall below
    // `lower` any more beats the place when the cost it would make loses to the best.
    struct Bar {
        float along, away, offLane;
        float bestCost;
        bool tieLoses;   // an equal cost keeps the best (it comes earlier)
        bool beaten(float lower) const {
            const float cost = 5.0f * lower + along + away + offLane;
            return cost > bestCost || (cost == bestCost && tieLoses);
        }
    };
    // Infinity once `bar` is beaten: the sum is cut short, as the place cannot be the pick.
    float danger(const Nearby& near, glm::vec2 from, glm::vec2 to, bool sideways, const Bar* bar = nullptr) const;
    // How far `p` is from the hit area of `t` placed at `at`: from a circle's centre, from a box's
    // nearest side.
    static float reach(const Track& t, glm::vec2 at, glm::vec2 p);
    // The same, given the hit area's centre (`at` + the track's offset) and its half size.
    static float reachFromCentre(glm::vec2 half, glm::vec2 centre, glm::vec2 p) {
        return glm::length(glm::max(glm::abs(p - centre) - half, glm::vec2(0.0f)));
    }
    // The player's keys, read once per scene: they change only on the menu's options.
    const KeyBindings& keys();
    // The scene's one live T, kept between frames and looked up again once it is no longer live.
    template <class T>
    T* sceneObject(Handle<T>& kept) {
        if (T* c = kept.get(); c && c->isLive()) return c;
        T* found = world.findObject<T>();
        kept = Handle<T>(found);
        return found;
    }
    // The ship's parts the bot reads, kept like a track's (by serial and part count).
    struct ShipParts {
        unsigned long long serial = 0;
        std::size_t parts = 0;
        HealthManager* health = nullptr;
        PlayerMovement* movement = nullptr;
        NewPlayerMovement* side = nullptr;
        Bomb* bomb = nullptr;
    };
    const ShipParts& shipParts(const Entity& ship);
    void steerFreeRoam(const ShipParts& ship, glm::vec2 shipPos, glm::vec2 target);
    void steerLeftRight(float shipX, float targetX);

    // A place the ship could head for this frame, with the parts of its cost that are not danger.
    struct Place {
        glm::vec2 at{0.0f};
        float along = 0.0f, away = 0.0f, offLane = 0.0f;   // off the target, the way there, off the lane
        float floor = 0.0f;   // the least its cost can be, whatever the danger
    };

    World& world;
    Nearby near;                            // this frame's, kept for its buffers
    std::vector<const Track*> closeTracks;   // scratch for nearby()
    std::array<Place, 96> places;   // every lane's steps across the screen (87 at most), in weighing order
    std::array<std::uint64_t, 96> placeKeys;   // each place's floor over its index, as one sortable number
    Outcome result = Outcome::Running;
    bool done = false;
    bool started = false;
    bool training = false;   // the scene has the tutorial's director
    long long startFrame = -1;
    long long decidedFrame = -1;
    long long framesSeen = 0;

    // What it has seen of the scene, by entity serial.
    std::map<unsigned long long, Track> tracks;
    std::string sceneSeen;
    int lastHealth = -1;
    int heartsLost = 0;
    int enemiesDestroyed = 0;
    int bombsDropped = 0;
    int lastScore = 0;

    // Pointer and keys as the bot holds them.
    bool dragging = false;
    glm::vec2 dragAnchorScreen{0.0f};   // where the finger went down, screen pixels
    glm::vec2 dragAnchorWorld{0.0f};
    glm::vec2 shipAtPress{0.0f};
    bool holdingLeft = false, holdingRight = false;
    bool bombKeyDown = false;
    long long lastBombFrame = -1000;
    float targetX = 0.0f;
    glm::vec2 lastShipPos{0.0f};
    std::string debugNear;
    ShipParts shipSeen;
    KeyBindings bindings;
    bool bindingsRead = false;
    Handle<ScoreManager> scoreManager;
    Handle<SceneOneManager> sceneManager;
};

}  // namespace iw
