#pragma once
// Base of every component. The engine calls the public non-virtual entry points; a component
// overrides only the private hooks it uses, and the engine guards every call in one place.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/entity.h"
#include "engine/core/handle.h"
#include "engine/core/part_pool.h"
#include "engine/core/sequence.h"

namespace iw {

class Log;
class Random;
struct Template;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components live in pools (Entity::add takes them from their type's own); one made with a plain
    // new goes to the pool of its size.
    static void* operator new(std::size_t size) { return PartPool::ofSize(size).take(); }
    static void operator delete(void* p) noexcept { PartPool::giveBack(p); }

    Entity& entity() const { return *owner; }
    World& world() const { return *home; }
    Transform& transform() const { return *pose; }

    bool enabled() const { return isEnabled; }
    void setEnabled(bool on);
    // Enabled and on an entity active in the hierarchy: only then does it get hooks.
    bool isLive() const { return isEnabled && owner->activeInHierarchy() && !owner->removed(); }

    // Lower runs earlier in a build's creation pass (the sound registry must exist before any sound).
    virtual int creationOrder() const { return 0; }
    // Whether this component's type may react to trigger contacts / solid collisions. A type is
    // assumed to until one of its contact hooks has been seen to be the do-nothing default; physics
    // then skips pairs that no component on either side can react to, which changes nothing.
    bool handlesContacts() const;
    bool handlesCollisions() const;
    // This component's contact hook is known to do nothing (seen once), so dispatch can pass it by.
    bool ignoresContacts() const { return seenDefaults & kContact; }
    // The engine's record of do-nothing default hooks that ran, one bit per hook.
    enum DefaultHook : unsigned char {
        kContact = 1, kCollisionBegin = 2, kCollisionEnd = 4, kPhysicsTick = 8, kFrameTick = 16, kLateTick = 32
    };
    // The default hooks seen so far on any instance of this type.
    unsigned char knownDefaults() const;
    // Changes whenever the engine learns that a type ignores contacts.
    static unsigned long long contactKnowledge();

    // --- timed sequences
    void start(Sequence sequence);
    void stopAllSequences();

    // --- delayed and repeating calls of named operations (keep running while the entity is inactive)
    void defineOperation(std::string name, std::function<void()> operation);
    void invoke(std::string_view name, float delay);
    void invokeRepeating(std::string_view name, float firstDelay, float period);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    // Runs a defined operation now (buttons and animations call operations by name too).
    bool callOperation(std::string_view name);

    // --- engine shortcuts, so components read like their description
    template <class T>
    T* get() const { return owner->get<T>(); }
    Entity& spawn(const Template& templ, glm::vec3 position, glm::quat rotation = {1, 0, 0, 0});
    void destroy(Entity& target, float delay = 0.0f);
    float deltaTime() const;
    float fixedDeltaTime() const;
    double gameTime() const;
    Random& random() const;
    Log& log() const;
    Entity* findTagged(std::string_view tag) const;

    // A component lives exactly as long as its entity (it is removed only with it), so handles to it
    // share the entity's token; one not attached yet is never removed.
    const std::shared_ptr<Lifetime>& lifetime() const { return owner ? owner->lifetime() : detachedLifetime(); }
    std::string typeName() const;

    // Engine entry points: each runs the hook under the guard (the world's tick walks guard the ticks
    // themselves).
    void runCreate();
    void runEnable();
    void runDisable();
    void runStart();
    void runContact(Entity& other);
    void runCollisionBegin(Entity& other);
    void runCollisionEnd(Entity& other);
    void runRemove();

private:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    // The defaults note that they ran, so the engine stops calling them (ticks are every frame).
    virtual void physicsTick();
    virtual void frameTick();
    virtual void lateTick();
    virtual void onContact(Entity& other);
    virtual void onCollisionBegin(Entity& other);
    virtual void onCollisionEnd(Entity& other);
    virtual void onRemove() {}

    friend class World;
    friend class Entity;
    Entity* owner = nullptr;
    // The entity's world and transform, kept here so a tick reaches them without a visit to the entity.
    World* home = nullptr;
    Transform* pose = nullptr;
    // Place in each of the world's tick lists (kNotTicked when not there), so removal clears it at once.
    static constexpr std::uint32_t kNotTicked = ~0u;
    std::uint32_t tickAt[3] = {kNotTicked, kNotTicked, kNotTicked};
    // Flags in bits, so the base of a component is three quarters of a cache line and a small one
    // fits in one line with its own fields.
    bool isEnabled : 1 = true;
    bool created : 1 = false;
    bool started : 1 = false;
    bool live : 1 = false;            // as last seen by the engine; hooks fire on its changes
    bool startQueued : 1 = false;
    bool gone : 1 = false;            // removed; kept here so compaction need not chase the entity
    bool everScheduled : 1 = false;   // has had a delayed call, so removal must look for its calls
    bool hasExtras : 1 = false;
    unsigned char seenDefaults = 0;   // default contact and tick hooks this instance has run
    static const std::shared_ptr<Lifetime>& detachedLifetime();
    // What only some components have (sequences, named operations), kept beside the component and
    // made on first use, so a component stays small.
    struct Extras {
        std::vector<SequenceState*> sequences;
        std::vector<std::pair<std::string, std::function<void()>>> operations;
    };
    Extras* extras() const;   // null until first used
    Extras& ensureExtras();
    static std::unordered_map<const Component*, std::unique_ptr<Extras>>& extrasTable();
};

}  // namespace iw
